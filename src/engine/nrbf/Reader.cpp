/*
 * Turns the bytes of an MS-NRBF stream into a Message, or into an error text with the offset of
 * the first failure. Reading takes two passes over one shared state: the first walks the records,
 * adds objects to the table and notes references by id; the second swaps those ids for table
 * places, since a reference may come before the object it names. Class and array records pull in
 * their values, and a value may be another class record, so reading recurses. Sizes are charged
 * against a budget derived from the input's length, which keeps a small input from building a huge
 * message.
 */
#include "engine/nrbf/Reader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/Wire.h"

namespace engine::nrbf {
namespace {

using wire::RecordType;

// What the reader counts against its budget for each thing it builds: the thing itself and the
// bookkeeping around it (its table slot, its entry in a map by id, an allocation's header).
constexpr std::size_t kAllocationCost = 16;
// Covers the object's entry in objectsById_ as well, so AddObject makes no separate charge for it.
constexpr std::size_t kObjectCost = sizeof(Object) + 64;
constexpr std::size_t kValueCost = sizeof(Value);
// Charged for entries of libraries_ and metadataById_.
constexpr std::size_t kMapEntryCost = 48;

// What one value record stands for before references are resolved.
struct ParsedValue {
    // Tells which field below counts: value for Value, referenceId for Reference, nullCount for
    // NullRun. The others keep their defaults.
    enum class Kind { Value, Reference, NullRun } kind = Kind::Value;
    Value value;
    std::int32_t referenceId = 0;
    std::size_t nullCount = 0;
};

// Good for one run: the table, the id maps and the fixups fill up as it reads, and Run moves the
// message out at the end. Its methods return false on failure after the reason is recorded in in_,
// so callers just pass the false upwards.
class StreamReader {
public:
    StreamReader(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : in_(bytes), limits_(limits), budget_(BudgetFor(bytes.size(), limits)) {}

    // Resolve runs only after the whole message was read, when the id map is complete. The amount
    // charged is returned on failure too.
    ReadOutcome Run() {
        if (!ReadMessage() || !Resolve()) {
            return {std::nullopt,
                    "offset " + std::to_string(in_.errorOffset()) + ": " + in_.error(), spent_};
        }
        return {std::move(message_), {}, spent_};
    }

private:
    // A value that refers to an object by id, to be filled in once every object is known.
    struct Fixup {
        // Index in the message's table of the object that holds the value.
        std::uint32_t object;
        // Member index when the holder is a class instance, item index when it is an array.
        std::size_t slot;
        // The id as the stream gives it, which is not a table index.
        std::int32_t id;
        // Kept for the error if the id turns out undefined, as the reader has moved on to the end
        // by then. It is the position just after the reference record.
        std::size_t offset;
    };
    // The list of fixups grows by doubling: each may cost twice its size.
    static constexpr std::size_t kFixupCost = 2 * sizeof(Fixup);

    // Scales the budget with the input and stops at SIZE_MAX instead of wrapping. With a minimum
    // of 1000 and 10 per byte, 50 bytes of input give 1000 + 500 = 1500, then cut to
    // maxBudgetBytes if that is lower. The maximum wins even over the minimum.
    static std::size_t BudgetFor(std::size_t size, const ReadLimits& limits) {
        const std::size_t perByte = limits.budgetBytesPerInputByte;
        const std::size_t scaled =
            perByte != 0 && size > (SIZE_MAX - limits.minBudgetBytes) / perByte
                ? SIZE_MAX
                : limits.minBudgetBytes + size * perByte;
        return std::min(scaled, limits.maxBudgetBytes);
    }

    // Counts `bytes` about to be built; false (the message refused) when they pass the budget.
    bool Charge(std::size_t bytes) {
        // spent_ never exceeds budget_, so this subtraction cannot wrap, whereas adding bytes to
        // spent_ could. A refused charge leaves spent_ as it was.
        if (bytes > budget_ - spent_) {
            return in_.Fail("the message would take more memory to read than its size allows (" +
                            std::to_string(budget_) + " bytes)");
        }
        spent_ += bytes;
        return true;
    }
    bool ChargeItems(std::size_t count, std::size_t each) {
        // Divides instead of multiplying, so that a large count cannot overflow into a small
        // product. With 100 bytes left and 30 each, a count of 3 charges 90; a count of 4 exceeds
        // 100 / 30 = 3 and asks for 101, which makes Charge record the refusal.
        if (each != 0 && count > (budget_ - spent_) / each) {
            return Charge(budget_ - spent_ + 1);
        }
        return Charge(count * each);
    }

    // A primitive value, and what it holds outside itself: a Decimal keeps its text in an
    // allocation of its own, however short the text is.
    bool ReadPrimitive(PrimitiveType type, Primitive& value) {
        if (!in_.ReadPrimitive(type, value)) {
            return false;
        }
        // Two allocations are counted: the string object that the Decimal points to, and that
        // string's characters. The text's length is known only after reading, so the charge
        // follows it.
        if (const auto* decimal = std::get_if<Decimal>(&value)) {
            return Charge(sizeof(std::string) + kAllocationCost + decimal->Text().size() +
                          kAllocationCost);
        }
        return true;
    }

    // Used for class, member and library names. The length limit applies before the text is taken,
    // the charge after it.
    bool ReadName(std::string& name) {
        return in_.ReadString(name, limits_.maxNameBytes) && Charge(name.size() + kAllocationCost);
    }

    bool ReadObjectId(std::int32_t& id) {
        if (!in_.ReadI32(id)) {
            return false;
        }
        if (id == 0) {
            // Steps back over the four bytes just read, so the error points at the id itself.
            // Negative ids are accepted.
            return in_.FailBack(4, "an object id of 0");
        }
        return true;
    }

    // Gives the caller its own copy of the name, which the callers then charge for. The library's
    // record must come earlier in the stream than this use; unlike object references, library ids
    // are not resolved later.
    bool ReadLibraryId(std::string& library) {
        std::int32_t id = 0;
        if (!in_.ReadI32(id)) {
            return false;
        }
        const auto found = libraries_.find(id);
        if (found == libraries_.end()) {
            return in_.FailBack(4,
                                "library " + std::to_string(id) + " is not defined before its use");
        }
        library = found->second;
        return true;
    }

    bool ReadLibrary() {
        std::int32_t id = 0;
        std::string name;
        if (!in_.ReadI32(id) || !ReadName(name) || !Charge(kMapEntryCost)) {
            return false;
        }
        // emplace leaves an existing entry alone and reports it, so a second definition fails
        // instead of replacing a name that classes may already have copied. Library ids have a map
        // of their own and may equal object ids.
        if (!libraries_.emplace(id, std::move(name)).second) {
            return in_.Fail("library " + std::to_string(id) + " is defined twice");
        }
        return true;
    }

    // A new object in the table under `id`.
    bool AddObject(std::int32_t id, Object object, std::uint32_t& index) {
        if (!Charge(kObjectCost)) {
            return false;
        }
        // Places follow the order of adding, whatever the ids: a first object with id 7 gets index
        // 0. On a duplicate id the object is already in the table, which does no harm because the
        // failure discards the whole message.
        index = message_.Add(std::move(object)).index;
        if (!objectsById_.emplace(id, index).second) {
            return in_.Fail("object id " + std::to_string(id) + " is used twice");
        }
        return true;
    }

    bool ReadBinaryType(BinaryType& kind) {
        std::uint8_t byte = 0;
        if (!in_.ReadU8(byte)) {
            return false;
        }
        // The enumerators run from 0 to 7 without a gap, so one upper bound is enough to make the
        // cast below name a real one.
        if (byte > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            return in_.FailBack(1, "an unknown member type " + std::to_string(byte));
        }
        kind = static_cast<BinaryType>(byte);
        return true;
    }

    bool ReadAdditionalInfo(MemberType& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return in_.ReadPrimitiveType(type.primitive);
            case BinaryType::SystemClass:
                return ReadName(type.className);
            case BinaryType::Class:
                return ReadName(type.className) && ReadLibraryId(type.library) &&
                       Charge(type.library.size() + kAllocationCost);
            // String, Object, ObjectArray and StringArray have no further bytes on the wire.
            // Reading anything for them would shift all that follows.
            default:
                return true;
        }
    }

    // ClassInfo and MemberTypeInfo of a full class record; `systemClass` records have no library.
    bool ReadClassMetadata(RecordType record, std::int32_t& id, ClassInfo& info) {
        std::int32_t count = 0;
        if (!ReadObjectId(id) || !Charge(sizeof(ClassInfo) + kAllocationCost) ||
            !ReadName(info.name) || !in_.ReadI32(count)) {
            return false;
        }
        // Each member takes at least a name byte and a type byte.
        if (count < 0 || static_cast<std::size_t>(count) > in_.Remaining() / 2) {
            return in_.Fail("a member count out of range");
        }
        // The check against the remaining bytes is not enough by itself, as a MemberInfo takes far
        // more memory than the two bytes it may cost in the stream. So the whole list is charged
        // before resize allocates it.
        if (!ChargeItems(static_cast<std::size_t>(count), sizeof(MemberInfo))) {
            return false;
        }
        info.members.resize(static_cast<std::size_t>(count));
        // Three loops, because the stream groups the description by kind and not by member: all
        // names, then all type bytes, then the extra type data. For an Int32 member a and a String
        // member b that is "a", "b", then 0, 1, then a single 8 (Int32) for a.
        for (auto& member : info.members) {
            if (!ReadName(member.name)) {
                return false;
            }
        }
        for (auto& member : info.members) {
            if (!ReadBinaryType(member.type.kind)) {
                return false;
            }
        }
        for (auto& member : info.members) {
            if (!ReadAdditionalInfo(member.type)) {
                return false;
            }
        }
        // The library id comes last in the record, after the member types. A system class leaves
        // the library empty.
        if (record == RecordType::ClassWithMembersAndTypes) {
            std::string library;
            if (!ReadLibraryId(library) || !Charge(library.size() + kAllocationCost)) {
                return false;
            }
            info.library = std::move(library);
        }
        return true;
    }

    // The class description that a ClassWithId names: a full record's, or, as some readers allow,
    // that of an earlier ClassWithId record.
    std::shared_ptr<const ClassInfo> MetadataOf(std::int32_t id) {
        if (const auto found = metadataById_.find(id); found != metadataById_.end()) {
            return found->second;
        }
        // Instances made by a ClassWithId record are in objectsById_ but not in metadataById_, so
        // they are looked up here. An id that names an array or a string gives null, as an unknown
        // one does.
        if (const auto object = objectsById_.find(id); object != objectsById_.end()) {
            if (const auto* instance =
                    std::get_if<ClassObject>(&message_[ObjectRef{object->second}])) {
                return instance->SharedInfo();
            }
        }
        return nullptr;
    }

    // A class record of any of the three supported kinds; its type byte is already read. A
    // ClassWithId shares the description of the record it names.
    bool ReadClass(RecordType record, std::size_t depth, bool inlined, std::uint32_t& index) {
        // A top-level record has depth 0 and each class record inside another adds one, so with
        // maxDepth 2 the depths 0, 1 and 2 pass and 3 is refused. This bounds the recursion
        // through ReadValueInto and ReadValueRecord, and with it the use of the stack.
        if (depth > limits_.maxDepth) {
            return in_.Fail("class records nested too deeply");
        }
        std::int32_t id = 0;
        std::shared_ptr<const ClassInfo> info;
        if (record == RecordType::ClassWithId) {
            std::int32_t metadataId = 0;
            if (!ReadObjectId(id) || !in_.ReadI32(metadataId)) {
                return false;
            }
            info = MetadataOf(metadataId);
            if (!info) {
                return in_.FailBack(
                    4, "class metadata " + std::to_string(metadataId) + " is not defined");
            }
        } else {
            auto read = std::make_shared<ClassInfo>();
            if (!ReadClassMetadata(record, id, *read)) {
                return false;
            }
            info = std::move(read);
        }
        // The description is registered before the members are read, so a member can hold a
        // ClassWithId naming the very class being read. If Charge is what failed, its message
        // stays, because the reader keeps the first failure and ignores this one.
        if (record != RecordType::ClassWithId &&
            (!Charge(kMapEntryCost) || !metadataById_.emplace(id, info).second)) {
            return in_.Fail("class metadata " + std::to_string(id) + " is defined twice");
        }

        const std::size_t count = info->members.size();
        // A ClassWithId record takes 9 bytes before its members (type byte, id, metadata id)
        // however many members its class has, so the values are charged before they are allocated.
        if (!ChargeItems(count, kValueCost) || !Charge(kAllocationCost)) {
            return false;
        }
        // The instance enters the table with all values Null before its members are read. That
        // gives it an index for the fixups of its members, and puts it ahead of the objects nested
        // in it. inlined becomes its valueType flag.
        if (!AddObject(id, ClassObject(info, inlined, std::vector<Value>(count)), index)) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            Value value;
            if (!ReadValueInto(value, info->members[i].type, depth, index, i)) {
                return false;
            }
            // The table keeps its objects in place as it grows: the lookup stays valid.
            std::get<ClassObject>(message_[ObjectRef{index}]).ValueAt(i) = std::move(value);
        }
        return true;
    }

    // One member value: raw for primitives, otherwise exactly one value record.
    bool ReadValueInto(Value& value, const MemberType& type, std::size_t depth, std::uint32_t owner,
                       std::size_t slot) {
        // No record byte precedes such a value; its type is known only from the class description.
        // A wrong type there would misread the rest of the stream.
        if (type.kind == BinaryType::Primitive) {
            Primitive primitive;
            if (!ReadPrimitive(type.primitive, primitive)) {
                return false;
            }
            value = std::move(primitive);
            return true;
        }
        ParsedValue parsed;
        if (!ReadValueRecord(depth, parsed)) {
            return false;
        }
        // A member is a single slot, so even a run of one null is refused here; a null member has
        // to be an ObjectNull record.
        if (parsed.kind == ParsedValue::Kind::NullRun) {
            return in_.Fail("a run of nulls outside an array");
        }
        if (parsed.kind == ParsedValue::Kind::Reference) {
            if (!Charge(kFixupCost)) {
                return false;
            }
            // The Null stored below holds the place until Resolve overwrites it. If the message is
            // refused, nobody sees it.
            fixups_.push_back({owner, slot, parsed.referenceId, in_.Position()});
            value = Null{};
        } else {
            value = std::move(parsed.value);
        }
        return true;
    }

    // Reads one record that can stand as a value and leaves it to the caller to place it, since
    // members and array items treat null runs differently.
    bool ReadValueRecord(std::size_t depth, ParsedValue& parsed) {
        while (true) {
            std::uint8_t byte = 0;
            if (!in_.ReadU8(byte)) {
                return false;
            }
            const auto record = static_cast<RecordType>(byte);
            switch (record) {
                case RecordType::BinaryLibrary:
                    if (!ReadLibrary()) {
                        return false;
                    }
                    // A library record is not a value: it may stand in front of the class that
                    // needs it, so the loop goes on to the next record byte.
                    continue;
                case RecordType::MemberReference:
                    // The id is not looked up here, because the object may be defined further on.
                    parsed.kind = ParsedValue::Kind::Reference;
                    return ReadObjectId(parsed.referenceId);
                case RecordType::ObjectNull:
                    parsed.value = Null{};
                    return true;
                case RecordType::ObjectNullMultiple256: {
                    std::uint8_t count = 0;
                    if (!in_.ReadU8(count)) {
                        return false;
                    }
                    // A count of 0 passes here and is refused by both callers.
                    parsed.kind = ParsedValue::Kind::NullRun;
                    parsed.nullCount = count;
                    return true;
                }
                case RecordType::ObjectNullMultiple: {
                    std::int32_t count = 0;
                    if (!in_.ReadI32(count)) {
                        return false;
                    }
                    if (count < 0) {
                        return in_.Fail("a negative run of nulls");
                    }
                    parsed.kind = ParsedValue::Kind::NullRun;
                    parsed.nullCount = static_cast<std::size_t>(count);
                    return true;
                }
                case RecordType::MemberPrimitiveTyped: {
                    PrimitiveType type{};
                    Primitive primitive;
                    if (!in_.ReadPrimitiveType(type) || !ReadPrimitive(type, primitive)) {
                        return false;
                    }
                    parsed.value = std::move(primitive);
                    return true;
                }
                case RecordType::BinaryObjectString: {
                    std::uint32_t index = 0;
                    if (!ReadStringObject(index)) {
                        return false;
                    }
                    // The object was just added, so its index is known and no fixup is needed.
                    parsed.value = ObjectRef{index};
                    return true;
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes: {
                    std::uint32_t index = 0;
                    // An instance met in place of a value is marked inlined, which sets valueType;
                    // those read by ReadMessage are not.
                    if (!ReadClass(record, depth + 1, true, index)) {
                        return false;
                    }
                    parsed.value = ObjectRef{index};
                    return true;
                }
                // Array records end up here too: an array inside a member or another array has to
                // be written as a reference to a top-level record.
                default:
                    return in_.FailBack(
                        1, "record type " + std::to_string(byte) + " where a value belongs");
            }
        }
    }

    bool ReadStringObject(std::uint32_t& index) {
        std::int32_t id = 0;
        StringObject text;
        // The order matters: the size is charged while text still holds its characters, and only
        // then is it moved into the table. These strings have no length limit of their own, unlike
        // names; the data and the budget bound them.
        return ReadObjectId(id) && in_.ReadString(text.value) &&
               Charge(text.value.size() + kAllocationCost) && AddObject(id, std::move(text), index);
    }

    bool TakeItems(std::size_t count) {
        // The limit covers all arrays of the message together. With a limit of 1000 and 900 items
        // taken, an array of 101 is refused. itemsSoFar_ never passes the limit, so the
        // subtraction cannot wrap.
        if (count > limits_.maxArrayItems - itemsSoFar_) {
            return in_.Fail("more array items than this reader accepts");
        }
        itemsSoFar_ += count;
        return true;
    }

    // Reads the header, then the items into a local array, and puts that into the table at the
    // end. The three single-dimension records carry just a length, and for primitives a type;
    // BinaryArray has a full header.
    bool ReadArray(RecordType record, std::size_t depth) {
        std::int32_t id = 0;
        ArrayObject array;
        if (!ReadObjectId(id)) {
            return false;
        }
        if (record == RecordType::BinaryArray) {
            if (!ReadBinaryArrayHeader(array)) {
                return false;
            }
        } else {
            std::int32_t length = 0;
            if (!in_.ReadI32(length)) {
                return false;
            }
            if (length < 0) {
                return in_.Fail("a negative array length");
            }
            array.lengths = {length};
            if (record == RecordType::ArraySinglePrimitive) {
                array.elementType.kind = BinaryType::Primitive;
                if (!in_.ReadPrimitiveType(array.elementType.primitive)) {
                    return false;
                }
            } else {
                array.elementType.kind = record == RecordType::ArraySingleObject
                                             ? BinaryType::Object
                                             : BinaryType::String;
            }
        }
        std::size_t count = 1;
        for (const std::int32_t length : array.lengths) {
            const auto size = static_cast<std::size_t>(length);
            // Checks before multiplying, so the product cannot overflow. With a limit of 10 and
            // lengths 3 and 4, the count becomes 3, then 3 > 10 / 4 = 2 refuses it. A length of 0
            // skips the division and makes the count 0.
            if (size != 0 && count > limits_.maxArrayItems / size) {
                return in_.Fail("more array items than this reader accepts");
            }
            count *= size;
        }
        // The input's length says little about the item count, as one null-run record of five
        // bytes can stand for a great many items. So the count is limited and charged before any
        // room is reserved.
        if (!TakeItems(count) || !ChargeItems(count, kValueCost) || !Charge(kAllocationCost)) {
            return false;
        }
        std::uint32_t index = 0;
        // An empty array takes the place first, because fixups made while reading the items need
        // the owner's index. Resolve must not run before the filled array is moved in below, or
        // the slots would not exist.
        if (!AddObject(id, ArrayObject{}, index)) {
            return false;
        }
        if (!ReadArrayItems(array, count, depth, index)) {
            return false;
        }
        std::get<ArrayObject>(message_[ObjectRef{index}]) = std::move(array);
        return true;
    }

    bool ReadBinaryArrayHeader(ArrayObject& array) {
        std::uint8_t shape = 0;
        std::int32_t rank = 0;
        if (!in_.ReadU8(shape) || !in_.ReadI32(rank)) {
            return false;
        }
        if (shape > 2 + wire::kOffsetShapeDelta) {
            return in_.Fail("an unknown array shape " + std::to_string(shape));
        }
        // Shape bytes 0 to 2 are the plain shapes. Larger ones are the same shapes raised by
        // kOffsetShapeDelta, and mean that lower bounds follow the lengths.
        const bool offset = shape > 2;
        array.shape = static_cast<ArrayShape>(offset ? shape - wire::kOffsetShapeDelta : shape);
        // Single and jagged arrays must have rank 1; a rectangular one may have 1 to 32. The check
        // comes before rank is used as a vector size.
        if (rank < 1 || rank > 32 || (array.shape != ArrayShape::Rectangular && rank != 1)) {
            return in_.Fail("an array rank out of range");
        }
        array.lengths.resize(static_cast<std::size_t>(rank));
        for (auto& length : array.lengths) {
            if (!in_.ReadI32(length)) {
                return false;
            }
            if (length < 0) {
                return in_.Fail("a negative array length");
            }
        }
        // Without an offset shape the list stays empty, which the model takes as all zeros. Bounds
        // may be negative.
        if (offset) {
            array.lowerBounds.resize(static_cast<std::size_t>(rank));
            for (auto& bound : array.lowerBounds) {
                if (!in_.ReadI32(bound)) {
                    return false;
                }
            }
        }
        return ReadBinaryType(array.elementType.kind) && ReadAdditionalInfo(array.elementType);
    }

    bool ReadArrayItems(ArrayObject& array, std::size_t count, std::size_t depth,
                        std::uint32_t owner) {
        if (array.elementType.kind == BinaryType::Primitive) {
            const std::size_t size = wire::FixedSize(array.elementType.primitive);
            // For 100 Int32 items and 399 bytes left, 399 / 4 = 99 and the array is refused before
            // anything is reserved. A size of 0 gives nothing to divide by; such items fail one by
            // one if the data runs out.
            if (size != 0 && count > in_.Remaining() / size) {
                return in_.Fail("an array longer than the data");
            }
            array.items.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                Primitive value;
                if (!ReadPrimitive(array.elementType.primitive, value)) {
                    return false;
                }
                array.items.emplace_back(std::move(value));
            }
            return true;
        }
        array.items.reserve(count);
        // Counts items and not records, since one null run fills several places.
        while (array.items.size() < count) {
            ParsedValue parsed;
            if (!ReadValueRecord(depth, parsed)) {
                return false;
            }
            switch (parsed.kind) {
                case ParsedValue::Kind::NullRun:
                    // With 7 of 10 items read, a run of 3 fits and one of 4 does not. A run of 0
                    // stands for no item and is refused.
                    if (parsed.nullCount == 0 || parsed.nullCount > count - array.items.size()) {
                        return in_.Fail("a run of nulls that does not fit its array");
                    }
                    array.items.resize(array.items.size() + parsed.nullCount, Null{});
                    break;
                case ParsedValue::Kind::Reference:
                    if (!Charge(kFixupCost)) {
                        return false;
                    }
                    // Must come before the Null is appended: the size at this moment is the index
                    // that the Null will get.
                    fixups_.push_back(
                        {owner, array.items.size(), parsed.referenceId, in_.Position()});
                    array.items.emplace_back(Null{});
                    break;
                case ParsedValue::Kind::Value:
                    array.items.push_back(std::move(parsed.value));
                    break;
            }
        }
        return true;
    }

    bool ReadHeader() {
        std::uint8_t record = 0;
        std::int32_t headerId = 0;
        std::int32_t major = 0;
        std::int32_t minor = 0;
        if (!in_.ReadU8(record)) {
            return false;
        }
        if (record != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            return in_.FailBack(1, "no serialization header");
        }
        // headerId is read to move past it and is not used. The root id is kept as it stands and
        // looked up in Resolve, since no object has been read yet.
        if (!in_.ReadI32(rootId_) || !in_.ReadI32(headerId) || !in_.ReadI32(major) ||
            !in_.ReadI32(minor)) {
            return false;
        }
        if (major != wire::kMajorVersion || minor != wire::kMinorVersion) {
            return in_.Fail("format version " + std::to_string(major) + "." +
                            std::to_string(minor));
        }
        return true;
    }

    bool ReadMessage() {
        if (!ReadHeader()) {
            return false;
        }
        // Runs until MessageEnd. Data that stops without that record fails in ReadU8, so a cut-off
        // message is not taken for a whole one.
        while (true) {
            std::uint8_t byte = 0;
            if (!in_.ReadU8(byte)) {
                return false;
            }
            const auto record = static_cast<RecordType>(byte);
            std::uint32_t index = 0;
            switch (record) {
                case RecordType::MessageEnd:
                    // The message must fill the input exactly; a caller with more data behind it
                    // has to pass just the message's bytes.
                    if (in_.Remaining() != 0) {
                        return in_.Fail("data after the end of the message");
                    }
                    return true;
                case RecordType::BinaryLibrary:
                    if (!ReadLibrary()) {
                        return false;
                    }
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    if (!ReadClass(record, 0, false, index)) {
                        return false;
                    }
                    break;
                case RecordType::BinaryObjectString:
                    if (!ReadStringObject(index)) {
                        return false;
                    }
                    break;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    if (!ReadArray(record, 0)) {
                        return false;
                    }
                    break;
                // These records leave out the member types, without which the raw primitive values
                // after them cannot be told apart.
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                    return in_.FailBack(1, "untyped class records are not supported");
                default:
                    return in_.FailBack(
                        1, "record type " + std::to_string(byte) + " is not expected here");
            }
        }
    }

    // Replaces each noted id by the object's place: if id 5 was added at index 2, a reference to 5
    // becomes ObjectRef{2}. Several references to one id get the same place, which keeps them one
    // object.
    bool Resolve() {
        for (const Fixup& fixup : fixups_) {
            const auto found = objectsById_.find(fixup.id);
            if (found == objectsById_.end()) {
                return in_.FailAt(fixup.offset, "a reference to object " +
                                                    std::to_string(fixup.id) +
                                                    ", which the message does not define");
            }
            Object& owner = message_[ObjectRef{fixup.object}];
            Value resolved = ObjectRef{found->second};
            // Fixups are made for class members and array items alone, so an owner that is not an
            // instance is an array.
            if (auto* instance = std::get_if<ClassObject>(&owner)) {
                instance->ValueAt(fixup.slot) = resolved;
            } else {
                std::get<ArrayObject>(owner).items.at(fixup.slot) = resolved;
            }
        }
        const auto root = objectsById_.find(rootId_);
        if (root == objectsById_.end()) {
            // Offset 1 is where the root id stands, right after the header's record byte.
            return in_.FailAt(
                1, "the root object " + std::to_string(rootId_) + " is not in the message");
        }
        message_.root = ObjectRef{root->second};
        return true;
    }

    wire::ByteReader in_;
    // A reference to the caller's limits, which must outlive the reader. Read keeps to this by
    // using the reader within a single call.
    const ReadLimits& limits_;
    const std::size_t budget_;
    std::size_t spent_ = 0;

    Message message_;
    std::int32_t rootId_ = 0;
    // Holds names by library id; filled by ReadLibrary, from the top level or between values.
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Descriptions from full class records, by the id of the record's object. Instances share them
    // through the pointer.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> metadataById_;
    // From the stream's ids to table indexes.
    std::unordered_map<std::int32_t, std::uint32_t> objectsById_;
    std::vector<Fixup> fixups_;
    std::size_t itemsSoFar_ = 0;
};

}  // namespace

ReadOutcome Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return StreamReader(bytes, limits).Run();
}

// Cuts UTF-8 text to at most limit bytes without splitting a character, then adds "...", so the
// result can be three bytes longer than limit.
std::string Excerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    std::size_t cut = limit;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the start of the
    // one it would split. For the bytes 61 C3 A9 and a limit of 2, the byte at 2 is A9, the cut
    // moves to 1, and the result is "a...".
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace engine::nrbf
