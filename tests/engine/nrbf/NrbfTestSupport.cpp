/*
 * Compares two object graphs by walking them in step from their roots, and formats bytes as hex.
 * SameGraph checks the roots and hands over to GraphComparer, which pairs object indices, keeps
 * the pairing one to one in both directions, and queues each new pair until its contents are
 * compared. The first mismatch stops the walk, and its reason gains context on the way out.
 * Objects that cannot be reached from the roots are not looked at.
 */
#include "NrbfTestSupport.h"

#include <cstdio>
#include <map>
#include <utility>

namespace nrbftest {

using namespace engine::nrbf;

namespace {

// Serves one comparison: the maps and the queue are not cleared, and both messages are held by
// reference, so they must outlive it.
class GraphComparer {
public:
    GraphComparer(const Message& a, const Message& b) : a_(a), b_(b) {}

    bool Compare(std::string* why) {
        // The result can be ignored: SameGraph has checked both roots, and with empty maps no
        // earlier pairing can conflict.
        Pair(a_.root, b_.root);
        // An explicit stack instead of recursion, so a long chain of objects cannot exhaust the
        // call stack.
        while (!pending_.empty()) {
            const auto [left, right] = pending_.back();
            pending_.pop_back();
            if (!CompareObjects(left, right)) {
                if (why != nullptr) {
                    *why = "object " + std::to_string(left.index) + ": " + reason_;
                }
                return false;
            }
        }
        return true;
    }

private:
    // Returns false so that a caller can record the reason and fail in one statement.
    bool Differ(std::string reason) {
        reason_ = std::move(reason);
        return false;
    }

    bool Pair(ObjectRef left, ObjectRef right) {
        if (!a_.Contains(left) || !b_.Contains(right)) {
            return Differ("a reference outside its table");
        }
        // emplace leaves an existing entry alone, so the iterators give the partner fixed at the
        // first meeting. If object 3 was paired with 5 and now meets 6, forward still says 5. If 4
        // now meets 5, backward still says 3. Both maps are needed to catch sharing lost on one
        // side or the other.
        const auto [forward, newLeft] = aToB_.emplace(left.index, right.index);
        const auto [backward, newRight] = bToA_.emplace(right.index, left.index);
        if (forward->second != right.index || backward->second != left.index) {
            return Differ("the objects are shared differently");
        }
        // Only a first meeting is queued, which is what ends the walk on a cycle.
        if (newLeft) {
            pending_.push_back({left, right});
        }
        return true;
    }

    bool CompareValues(const Value& left, const Value& right) {
        // Equal indices mean that both variants hold the same alternative, so the std::get on the
        // right cannot throw.
        if (left.index() != right.index()) {
            return Differ("a value of another kind");
        }
        // Index numbers may differ between the tables, so references are paired, never compared as
        // values.
        if (const auto* ref = std::get_if<ObjectRef>(&left)) {
            return Pair(*ref, std::get<ObjectRef>(right));
        }
        if (left != right) {
            return Differ("another primitive value");
        }
        return true;
    }

    bool CompareObjects(ObjectRef leftRef, ObjectRef rightRef) {
        const Object& left = a_[leftRef];
        const Object& right = b_[rightRef];
        if (left.index() != right.index()) {
            return Differ("an object of another kind");
        }
        if (const auto* instance = std::get_if<ClassObject>(&left)) {
            const auto& other = std::get<ClassObject>(right);
            if (instance->Name() != other.Name() || instance->Library() != other.Library() ||
                instance->valueType != other.valueType ||
                instance->MemberCount() != other.MemberCount()) {
                return Differ("class " + instance->Name() + " differs from " + other.Name());
            }
            // Members are matched by position, so the same members in another order count as a
            // difference.
            for (std::size_t i = 0; i < instance->MemberCount(); ++i) {
                const MemberView m = instance->MemberAt(i);
                const MemberView n = other.MemberAt(i);
                if (m.name != n.name || !(m.type == n.type)) {
                    return Differ("member " + m.name + " differs");
                }
                if (!CompareValues(m.value, n.value)) {
                    // Puts the place in front of the reason, as in "Node.name: a value of another
                    // kind"; Compare adds the object's index in the left table.
                    reason_ = instance->Name() + "." + m.name + ": " + reason_;
                    return false;
                }
            }
            return true;
        }
        if (const auto* array = std::get_if<ArrayObject>(&left)) {
            const auto& other = std::get<ArrayObject>(right);
            if (array->shape != other.shape || array->lengths != other.lengths ||
                !(array->elementType == other.elementType) ||
                array->items.size() != other.items.size()) {
                return Differ("the arrays differ in shape or type");
            }
            // Absent lower bounds mean zeros: for two dimensions, an empty list equals {0, 0}.
            auto bounds = [](const ArrayObject& x) {
                return x.lowerBounds.empty() ? std::vector<std::int32_t>(x.lengths.size(), 0)
                                             : x.lowerBounds;
            };
            if (bounds(*array) != bounds(other)) {
                return Differ("the arrays differ in lower bounds");
            }
            for (std::size_t i = 0; i < array->items.size(); ++i) {
                if (!CompareValues(array->items[i], other.items[i])) {
                    reason_ = "item " + std::to_string(i) + ": " + reason_;
                    return false;
                }
            }
            return true;
        }
        if (std::get<StringObject>(left) != std::get<StringObject>(right)) {
            return Differ("another string");
        }
        return true;
    }

    const Message& a_;
    const Message& b_;
    std::map<std::uint32_t, std::uint32_t> aToB_;
    std::map<std::uint32_t, std::uint32_t> bToA_;
    std::vector<std::pair<ObjectRef, ObjectRef>> pending_;
    std::string reason_;
};

}  // namespace

bool SameGraph(const Message& a, const Message& b, std::string* why) {
    // Building the comparer only binds references, so it may come before the check of the roots.
    GraphComparer comparer(a, b);
    // The roots are paired first, so that a root reached again is recognised.
    if (!a.Contains(a.root) || !b.Contains(b.root)) {
        if (why != nullptr) {
            *why = "a root outside its table";
        }
        return false;
    }
    return comparer.Compare(why);
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char cell[32];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each row starts with its offset in hex, and each but the first with a line break: byte
        // 16 opens the row "0010". Empty input gives empty text.
        if (i % 16 == 0) {
            std::snprintf(cell, sizeof cell, "%s%04zx ", i == 0 ? "" : "\n", i);
            text += cell;
        }
        std::snprintf(cell, sizeof cell, " %02x", bytes[i]);
        text += cell;
    }
    return text;
}

}  // namespace nrbftest
