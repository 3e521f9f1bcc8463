/*
 * Serializes a message by walking its objects breadth first from the root. Run writes the header,
 * then takes objects off a queue; writing one emits its values and queues the objects it refers to
 * for the first time, while strings and value types are written in place. Objects, libraries and
 * inline values draw numbers from one counter, so the order of the calls that take numbers decides
 * the ids in the output. The first failure is kept in error_, ends the walk and discards the
 * bytes.
 */
#include "engine/nrbf/Writer.h"

#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Wire.h"

namespace engine::nrbf {
namespace {

using wire::RecordType;

// Holds the state of one run. Run moves the output buffer out, so an instance serves for a single
// message; the message is held by reference and must outlive it.
class StreamWriter {
public:
    explicit StreamWriter(const Message& message)
        : message_(message), ids_(message.size(), 0), inlineNow_(message.size(), false) {}

    WriteOutcome Run() {
        if (!message_.Contains(message_.root)) {
            return {std::nullopt, "the root is not an object of the message"};
        }
        // The counter starts at 1, so the root gets id 1. RequestId only hands out the number;
        // queueing the object is left to its caller, here as in WriteValue.
        const std::int32_t rootId = RequestId(message_.root).id;
        queue_.push_back(message_.root);
        PutRecord(RecordType::SerializedStreamHeader);
        PutI32(rootId);
        PutI32(wire::kHeaderId);
        PutI32(wire::kMajorVersion);
        PutI32(wire::kMinorVersion);
        // First in, first out: objects appear in the order they were first referred to. An object
        // is queued only when its id is new, so cycles end. Put calls may still append after a
        // failure, which does no harm because the buffer is then dropped.
        while (!queue_.empty() && error_.empty()) {
            const ObjectRef next = queue_.front();
            queue_.pop_front();
            WriteTopLevel(next);
        }
        if (!error_.empty()) {
            return {std::nullopt, error_};
        }
        PutRecord(RecordType::MessageEnd);
        return {std::move(out_), {}};
    }

private:
    // isNew is true just once per object and obliges the caller to write the object or queue it.
    struct Request {
        std::int32_t id = 0;
        bool isNew = false;
    };

    // Keeps the first reason, since later failures may only follow from it. It does not unwind:
    // callers return or test error_ themselves.
    void Fail(std::string reason) {
        if (error_.empty()) {
            error_ = std::move(reason);
        }
    }

    // Every request uses up a number, even for an object that has one already, except a repeated
    // request for the object asked for just before. This keeps the ids those of the reference
    // serializer.
    std::int32_t NextNumber() {
        // Stops short of signed overflow. The returned number is a filler, as the failure already
        // dooms the output.
        if (counter_ == std::numeric_limits<std::int32_t>::max()) {
            Fail("too many objects for 32-bit ids");
            return counter_;
        }
        return counter_++;
    }

    // Requests for A, A, B, A on a fresh counter: A gets 1, the repeat costs nothing, B gets 2,
    // and the last A uses up 3 but still returns 1. The next new object therefore gets 4.
    Request RequestId(ObjectRef ref) {
        if (previousIsObject_ && previous_ == ref.index) {
            return {ids_[ref.index], false};
        }
        const std::int32_t number = NextNumber();
        previousIsObject_ = true;
        previous_ = ref.index;
        if (ids_[ref.index] != 0) {
            return {ids_[ref.index], false};
        }
        ids_[ref.index] = number;
        return {number, true};
    }

    // Writes the library's record on first use, so it must not be called halfway through another
    // record. An already known library costs neither a number nor a record.
    std::int32_t LibraryId(const std::string& library) {
        if (const auto found = libraries_.find(library); found != libraries_.end()) {
            return found->second;
        }
        const std::int32_t id = NextNumber();
        // A number now lies between two requests, so asking for the same object again counts as a
        // fresh request and uses one up.
        previousIsObject_ = false;
        libraries_.emplace(library, id);
        PutRecord(RecordType::BinaryLibrary);
        PutI32(id);
        PutString(library);
        return id;
    }

    // The id was assigned when the object was queued. The string branch serves only a root that is
    // a string, because other strings are written where they are first referred to.
    void WriteTopLevel(ObjectRef ref) {
        const std::int32_t id = ids_[ref.index];
        const Object& object = message_[ref];
        if (const auto* instance = std::get_if<ClassObject>(&object)) {
            WriteClass(ref, *instance, id);
        } else if (const auto* array = std::get_if<ArrayObject>(&object)) {
            WriteArray(*array, id);
        } else {
            PutRecord(RecordType::BinaryObjectString);
            PutI32(id);
            PutString(std::get<StringObject>(object).value);
        }
    }

    // Joins everything the full class record states, so two descriptions with equal content share
    // one record even when they are separate objects. "L" or "S" keeps a class with an empty
    // library name apart from one without a library.
    static std::string MetadataKey(const ClassInfo& info) {
        std::string key = info.name;
        key += '\0';
        key += info.library ? "L" + *info.library : std::string("S");
        for (const auto& member : info.members) {
            key += '\0';
            key += member.name;
            key += '\0';
            key += static_cast<char>(member.type.kind);
            key += static_cast<char>(member.type.primitive);
            key += member.type.className;
            key += '\0';
            key += member.type.library;
        }
        return key;
    }

    // The id of the full record written for a class like `info`, if there is one yet. Instances
    // that share a description are looked up once.
    std::optional<std::int32_t> KnownMetadata(const ClassInfo& info) {
        // Keyed by address, which saves building the long key for each instance; this relies on
        // the message staying unchanged during the run.
        if (const auto cached = metadataByInfo_.find(&info); cached != metadataByInfo_.end()) {
            return cached->second;
        }
        const auto known = metadata_.find(MetadataKey(info));
        if (known == metadata_.end()) {
            // The miss is not cached, because WriteClass registers the class straight afterwards.
            return std::nullopt;
        }
        metadataByInfo_.emplace(&info, known->second);
        return known->second;
    }

    // Runs before the type is written, so PutAdditionalInfo can emit the primitive code or class
    // name without checks of its own.
    bool CheckMemberType(const MemberType& type) {
        const bool needsPrimitive =
            type.kind == BinaryType::Primitive || type.kind == BinaryType::PrimitiveArray;
        if (needsPrimitive && !IsValuePrimitiveType(type.primitive)) {
            Fail("a primitive member or element type without a primitive value type");
            return false;
        }
        if ((type.kind == BinaryType::Class || type.kind == BinaryType::SystemClass) &&
            type.className.empty()) {
            Fail("a class member or element type without a class name");
            return false;
        }
        return true;
    }

    // Serves both queued objects, with their positive id, and inline value types, with a negative
    // one. The order is libraries, then the class record, then the member values, which follow in
    // the order of info.members.
    void WriteClass(ObjectRef ref, const ClassObject& instance, std::int32_t id) {
        const ClassInfo& info = instance.Info();
        if (info.name.empty()) {
            return Fail("a class without a name");
        }
        if (info.members.size() > static_cast<std::size_t>(INT32_MAX)) {
            return Fail("too many members in " + info.name);
        }
        // Every library the record names is announced before it.
        std::int32_t libraryId = 0;
        // LibraryId appends to the output at once; called after the class record has begun, it
        // would put a library record in the middle of it.
        if (info.library) {
            libraryId = LibraryId(*info.library);
        }
        // Ids are collected here because PutAdditionalInfo needs them once the record is open.
        // Entries of members that are not of kind Class stay 0 and are not written.
        std::vector<std::int32_t> memberLibraries(info.members.size(), 0);
        for (std::size_t i = 0; i < info.members.size(); ++i) {
            const MemberType& type = info.members[i].type;
            if (!CheckMemberType(type)) {
                return;
            }
            if (type.kind == BinaryType::Class) {
                memberLibraries[i] = LibraryId(type.library);
            }
        }

        // A repeated class needs only its own id and the id of the instance that carried the full
        // description. If instance 1 carried it, instance 5 writes 5, then 1, then its values.
        if (const auto known = KnownMetadata(info)) {
            PutRecord(RecordType::ClassWithId);
            PutI32(id);
            PutI32(*known);
        } else {
            // Registered before the values are written, so the same class met among them already
            // gets the short form. The id may be negative when the first instance is an inline
            // value.
            metadata_.emplace(MetadataKey(info), id);
            metadataByInfo_.emplace(&info, id);
            PutRecord(info.library ? RecordType::ClassWithMembersAndTypes
                                   : RecordType::SystemClassWithMembersAndTypes);
            PutI32(id);
            PutString(info.name);
            PutI32(static_cast<std::int32_t>(info.members.size()));
            // The record is laid out in columns: all names, then all kinds, then the extra type
            // information, so these loops cannot be merged into one.
            for (const auto& member : info.members) {
                PutString(member.name);
            }
            for (const auto& member : info.members) {
                PutU8(static_cast<std::uint8_t>(member.type.kind));
            }
            for (std::size_t i = 0; i < info.members.size(); ++i) {
                PutAdditionalInfo(info.members[i].type, memberLibraries[i]);
            }
            if (info.library) {
                PutI32(libraryId);
            }
        }

        // Marks the instance as being written, which lets WriteValue notice a value type that
        // leads back to itself. It is cleared afterwards, since the same instance may legally
        // appear again beside this one.
        inlineNow_[ref.index] = true;
        for (std::size_t i = 0; i < info.members.size() && error_.empty(); ++i) {
            WriteValue(instance.ValueAt(i), info.members[i].type,
                       info.name + "." + info.members[i].name);
        }
        inlineNow_[ref.index] = false;
    }

    // Must mirror the kind byte written earlier: a reader knows from the kind alone whether a
    // primitive code, a name, or a name and library id follows. The other kinds add nothing.
    void PutAdditionalInfo(const MemberType& type, std::int32_t libraryId) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                PutU8(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                PutString(type.className);
                break;
            case BinaryType::Class:
                PutString(type.className);
                PutI32(libraryId);
                break;
            default:
                break;
        }
    }

    // One member value or one array item (nulls of arrays are written by the caller, in runs).
    void WriteValue(const Value& value, const MemberType& declared, const std::string& where) {
        // Written bare, without a record type, because the class or array record has already
        // declared the type. A null or a differently typed primitive would shift all that follows,
        // so both fail.
        if (declared.kind == BinaryType::Primitive) {
            const auto* primitive = std::get_if<Primitive>(&value);
            if (primitive == nullptr || TypeOf(*primitive) != declared.primitive) {
                return Fail(where + ": the value does not match its primitive type");
            }
            return PutPrimitive(*primitive);
        }
        if (std::holds_alternative<Null>(value)) {
            return PutRecord(RecordType::ObjectNull);
        }
        // A primitive in an Object slot has no declared type, so it carries its type code along.
        if (const auto* primitive = std::get_if<Primitive>(&value)) {
            if (declared.kind != BinaryType::Object) {
                return Fail(where + ": a primitive value for a member that is not an object");
            }
            PutRecord(RecordType::MemberPrimitiveTyped);
            PutU8(static_cast<std::uint8_t>(TypeOf(*primitive)));
            return PutPrimitive(*primitive);
        }
        const ObjectRef ref = std::get<ObjectRef>(value);
        if (!message_.Contains(ref)) {
            return Fail(where + ": a reference to an object outside the message");
        }
        const Object& target = message_[ref];
        // Value types have no identity: each reference writes a full copy in place, and RequestId
        // is not called for them.
        if (const auto* instance = std::get_if<ClassObject>(&target);
            instance != nullptr && instance->valueType) {
            // Without this test a value type containing itself would recurse until the depth limit
            // and be reported as mere nesting.
            if (inlineNow_[ref.index]) {
                return Fail(where + ": the value type " + instance->Name() + " contains itself");
            }
            // With the default limit of 32, the 32nd nested value is still written and one inside
            // it is refused.
            if (inlineDepth_ == kMaxInlineDepth) {
                return Fail(where + ": value types nested too deeply");
            }
            ++inlineDepth_;
            // The number is negated and not stored in ids_, so no reference can name this copy.
            // With the counter at 7 the value gets id -7.
            WriteClass(ref, *instance, -NextNumber());
            --inlineDepth_;
            return;
        }
        // The first reference to a string carries its text; later ones become a MemberReference.
        // Other objects get a MemberReference every time, which may point forward to a record
        // still in the queue.
        const Request request = RequestId(ref);
        if (request.isNew && std::holds_alternative<StringObject>(target)) {
            PutRecord(RecordType::BinaryObjectString);
            PutI32(request.id);
            return PutString(std::get<StringObject>(target).value);
        }
        if (request.isNew) {
            queue_.push_back(ref);
        }
        PutRecord(RecordType::MemberReference);
        PutI32(request.id);
    }

    // Expects a count of at least 1. One null takes one byte, 2 to 255 take two, and 256 or more
    // take five. The cast to 32 bits holds because WriteArray caps the item count.
    void PutNullRun(std::size_t count) {
        if (count == 1) {
            PutRecord(RecordType::ObjectNull);
        } else if (count < 256) {
            PutRecord(RecordType::ObjectNullMultiple256);
            PutU8(static_cast<std::uint8_t>(count));
        } else {
            PutRecord(RecordType::ObjectNullMultiple);
            PutI32(static_cast<std::int32_t>(count));
        }
    }

    void WriteArray(const ArrayObject& array, std::int32_t id) {
        const std::size_t rank = array.lengths.size();
        if (rank == 0 || rank > 32) {
            return Fail("an array of rank " + std::to_string(rank));
        }
        if (array.shape != ArrayShape::Rectangular && rank != 1) {
            return Fail("a single or jagged array of more than one dimension");
        }
        if (!array.lowerBounds.empty() && array.lowerBounds.size() != rank) {
            return Fail("an array whose lower bounds do not match its rank");
        }
        // Lengths {2, 3} call for 6 items, and any zero length calls for none. Items are stored
        // flat, whatever the rank.
        std::size_t count = 1;
        for (const std::int32_t length : array.lengths) {
            if (length < 0) {
                return Fail("an array with a negative length");
            }
            count *= static_cast<std::size_t>(length);
            if (count > static_cast<std::size_t>(INT32_MAX)) {
                return Fail("an array with too many items");
            }
        }
        if (count != array.items.size()) {
            return Fail("an array whose lengths do not match its items");
        }
        if (!CheckMemberType(array.elementType)) {
            return;
        }
        // Bounds that are all zero are treated as absent, so such an array can still use a compact
        // record.
        bool offset = false;
        for (const std::int32_t bound : array.lowerBounds) {
            offset = offset || bound != 0;
        }

        const BinaryType element = array.elementType.kind;
        // The three compact records have no room for a rank, bounds or a class name. A Single
        // array has rank 1 by the check above, so lengths[0] is the whole length.
        const bool compact = array.shape == ArrayShape::Single && !offset &&
                             (element == BinaryType::Primitive || element == BinaryType::Object ||
                              element == BinaryType::String);
        if (compact) {
            PutRecord(element == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
                      : element == BinaryType::Object  ? RecordType::ArraySingleObject
                                                       : RecordType::ArraySingleString);
            PutI32(id);
            PutI32(array.lengths[0]);
            if (element == BinaryType::Primitive) {
                PutU8(static_cast<std::uint8_t>(array.elementType.primitive));
            }
        } else {
            std::int32_t libraryId = 0;
            // Announced before the BinaryArray record opens, as for classes.
            if (element == BinaryType::Class) {
                libraryId = LibraryId(array.elementType.library);
            }
            PutRecord(RecordType::BinaryArray);
            PutI32(id);
            PutU8(static_cast<std::uint8_t>(array.shape) + (offset ? wire::kOffsetShapeDelta : 0));
            PutI32(static_cast<std::int32_t>(rank));
            for (const std::int32_t length : array.lengths) {
                PutI32(length);
            }
            // Bounds are written only when the shape byte was raised by the offset delta, which is
            // how a reader knows to expect them.
            if (offset) {
                for (const std::int32_t bound : array.lowerBounds) {
                    PutI32(bound);
                }
            }
            PutU8(static_cast<std::uint8_t>(element));
            PutAdditionalInfo(array.elementType, libraryId);
        }

        // Nulls are counted and written as one run just before the next real item, which keeps
        // positions intact: x, null, null, y becomes x, a run of 2, y. A null in a primitive array
        // is not counted and fails in WriteValue.
        std::size_t nulls = 0;
        for (const Value& item : array.items) {
            if (!error_.empty()) {
                return;
            }
            if (element != BinaryType::Primitive && std::holds_alternative<Null>(item)) {
                ++nulls;
                continue;
            }
            if (nulls > 0) {
                PutNullRun(nulls);
                nulls = 0;
            }
            WriteValue(item, array.elementType, "an array item");
        }
        // Nulls at the end have no following item to trigger the run.
        if (nulls > 0) {
            PutNullRun(nulls);
        }
    }

    void PutRecord(RecordType type) { PutU8(static_cast<std::uint8_t>(type)); }
    void PutU8(std::uint8_t value) { out_.push_back(value); }
    // Shifts instead of copying memory, so the result does not depend on the byte order of the
    // host.
    void PutLittleEndian(std::uint64_t value, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) {
            out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void PutI32(std::int32_t value) { PutLittleEndian(static_cast<std::uint32_t>(value), 4); }

    // The byte count as a 7-bit varint, low group first, then the UTF-8 bytes.
    void PutString(const std::string& text) {
        if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
            return Fail("a string too long for the format");
        }
        if (!wire::IsValidUtf8(text)) {
            return Fail("a string that is not UTF-8");
        }
        auto length = static_cast<std::uint32_t>(text.size());
        // A do loop, so that an empty string still writes its length byte 0. A length of 300 gives
        // AC 02: the low seven bits with the continuation flag, then 2.
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            if (length != 0) {
                group |= 0x80;
            }
            out_.push_back(group);
        } while (length != 0);
        out_.insert(out_.end(), text.begin(), text.end());
    }

    // The special cases must come before the last branch, which is for plain integers:
    // make_unsigned rejects bool, and a char32_t would go out as four bytes instead of UTF-8.
    void PutPrimitive(const Primitive& value) {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    PutU8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, char32_t>) {
                    // AppendUtf8 encodes whatever it is given, so the check has to happen here.
                    if (!wire::IsScalarValue(v)) {
                        return Fail("a Char that is not a Unicode scalar value");
                    }
                    wire::AppendUtf8(v, out_);
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    PutString(v.Text());
                } else if constexpr (std::is_same_v<T, float>) {
                    // The bit pattern is written, not a converted number, so negative zero stays
                    // distinct from zero.
                    PutLittleEndian(wire::BitCast<std::uint32_t>(v), 4);
                } else if constexpr (std::is_same_v<T, double>) {
                    PutLittleEndian(wire::BitCast<std::uint64_t>(v), 8);
                } else if constexpr (std::is_same_v<T, TimeSpan>) {
                    PutLittleEndian(static_cast<std::uint64_t>(v.ticks), 8);
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    PutLittleEndian(v.raw, 8);
                } else {
                    using U = std::make_unsigned_t<T>;
                    // An Int16 of -2 becomes FFFE and is written as FE FF.
                    PutLittleEndian(static_cast<U>(v), sizeof(T));
                }
            },
            value);
    }

    // No deeper than a reader with the default limits accepts.
    static constexpr std::size_t kMaxInlineDepth = ReadLimits{}.maxDepth;

    const Message& message_;
    std::size_t inlineDepth_ = 0;
    std::vector<std::uint8_t> out_;
    // Indexed like the message's objects; 0 means no id yet, which works because the counter
    // starts at 1.
    std::vector<std::int32_t> ids_;
    std::vector<bool> inlineNow_;
    std::deque<ObjectRef> queue_;
    std::map<std::string, std::int32_t> libraries_;
    // Maps the content key to the id of the instance with the full class record; metadataByInfo_
    // is a shortcut to the same ids.
    std::map<std::string, std::int32_t> metadata_;
    std::unordered_map<const ClassInfo*, std::int32_t> metadataByInfo_;
    std::int32_t counter_ = 1;
    bool previousIsObject_ = false;
    // Meaningful only while previousIsObject_ is true; otherwise its 0 could be taken for the
    // object at index 0.
    std::uint32_t previous_ = 0;
    std::string error_;
};

}  // namespace

// A new writer per call, so numbering restarts at 1 and nothing carries over between messages.
WriteOutcome Write(const Message& message) {
    return StreamWriter(message).Run();
}

}  // namespace engine::nrbf
