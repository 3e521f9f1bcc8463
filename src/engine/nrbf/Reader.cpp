#include "engine/nrbf/Reader.h"

#include <bit>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/Wire.h"

namespace engine::nrbf {
namespace {

using wire::RecordType;

struct ClassMetadata {
    std::string name;
    std::optional<std::string> library;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

// What one value record stands for before references are resolved.
struct ParsedValue {
    enum class Kind { Value, Reference, NullRun } kind = Kind::Value;
    Value value;
    std::int32_t referenceId = 0;
    std::size_t nullCount = 0;
};

class StreamReader {
public:
    StreamReader(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : data_(bytes), limits_(limits) {}

    ReadOutcome Run() {
        if (!ReadMessage() || !Resolve()) {
            return {std::nullopt, "offset " + std::to_string(errorOffset_) + ": " + error_};
        }
        return {std::move(message_), {}};
    }

private:
    // A value that refers to an object by id, to be filled in once every object is known.
    struct Fixup {
        std::uint32_t object;
        std::size_t slot;
        std::int32_t id;
        std::size_t offset;
    };

    bool Fail(std::string reason) {
        if (error_.empty()) {
            error_ = std::move(reason);
            errorOffset_ = pos_;
        }
        return false;
    }

    std::size_t Remaining() const { return data_.size() - pos_; }

    bool ReadU8(std::uint8_t& value) {
        if (Remaining() < 1) {
            return Fail("unexpected end of data");
        }
        value = data_[pos_++];
        return true;
    }

    bool ReadLittleEndian(std::size_t bytes, std::uint64_t& value) {
        if (Remaining() < bytes) {
            return Fail("unexpected end of data");
        }
        value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            value |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
        }
        pos_ += bytes;
        return true;
    }

    bool ReadI32(std::int32_t& value) {
        std::uint64_t raw = 0;
        if (!ReadLittleEndian(4, raw)) {
            return false;
        }
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        return true;
    }

    bool ReadString(std::string& text) {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            std::uint8_t byte = 0;
            if (!ReadU8(byte)) {
                return false;
            }
            // The fifth group holds the top bits of a 31-bit length: at most 0x07.
            if (group == 4 && byte > 0x07) {
                return Fail("a string length out of range");
            }
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        if (length > Remaining()) {
            return Fail("a string longer than the data");
        }
        text.assign(reinterpret_cast<const char*>(data_.data() + pos_), length);
        if (!wire::IsValidUtf8(text)) {
            return Fail("a string that is not UTF-8");
        }
        pos_ += length;
        return true;
    }

    bool ReadPrimitive(PrimitiveType type, Primitive& value) {
        std::uint64_t raw = 0;
        const std::size_t size = wire::FixedSize(type);
        if (size != 0 && !ReadLittleEndian(size, raw)) {
            return false;
        }
        switch (type) {
            case PrimitiveType::Boolean:
                value = raw != 0;
                return true;
            case PrimitiveType::Byte:
                value = static_cast<std::uint8_t>(raw);
                return true;
            case PrimitiveType::SByte:
                value = static_cast<std::int8_t>(static_cast<std::uint8_t>(raw));
                return true;
            case PrimitiveType::Int16:
                value = static_cast<std::int16_t>(static_cast<std::uint16_t>(raw));
                return true;
            case PrimitiveType::UInt16:
                value = static_cast<std::uint16_t>(raw);
                return true;
            case PrimitiveType::Int32:
                value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
                return true;
            case PrimitiveType::UInt32:
                value = static_cast<std::uint32_t>(raw);
                return true;
            case PrimitiveType::Single:
                value = std::bit_cast<float>(static_cast<std::uint32_t>(raw));
                return true;
            case PrimitiveType::Int64:
                value = static_cast<std::int64_t>(raw);
                return true;
            case PrimitiveType::UInt64:
                value = raw;
                return true;
            case PrimitiveType::Double:
                value = std::bit_cast<double>(raw);
                return true;
            case PrimitiveType::TimeSpan:
                value = TimeSpan{static_cast<std::int64_t>(raw)};
                return true;
            case PrimitiveType::DateTime:
                value = DateTime{raw};
                return true;
            case PrimitiveType::Char: {
                char32_t code = 0;
                const std::size_t length = wire::DecodeUtf8(data_.subspan(pos_), code);
                if (length == 0) {
                    return Fail("a Char that is not UTF-8");
                }
                pos_ += length;
                value = code;
                return true;
            }
            case PrimitiveType::Decimal: {
                Decimal number;
                if (!ReadString(number.text)) {
                    return false;
                }
                value = std::move(number);
                return true;
            }
            default:
                return Fail("an unknown primitive type " + std::to_string(static_cast<int>(type)));
        }
    }

    bool ReadPrimitiveType(PrimitiveType& type) {
        std::uint8_t byte = 0;
        if (!ReadU8(byte)) {
            return false;
        }
        type = static_cast<PrimitiveType>(byte);
        if (!IsValuePrimitiveType(type)) {
            pos_ -= 1;
            return Fail("an unknown primitive type " + std::to_string(byte));
        }
        return true;
    }

    bool ReadObjectId(std::int32_t& id) {
        if (!ReadI32(id)) {
            return false;
        }
        if (id == 0) {
            pos_ -= 4;
            return Fail("an object id of 0");
        }
        return true;
    }

    bool ReadLibraryId(std::string& library) {
        std::int32_t id = 0;
        if (!ReadI32(id)) {
            return false;
        }
        const auto found = libraries_.find(id);
        if (found == libraries_.end()) {
            pos_ -= 4;
            return Fail("library " + std::to_string(id) + " is not defined before its use");
        }
        library = found->second;
        return true;
    }

    bool ReadLibrary() {
        std::int32_t id = 0;
        std::string name;
        if (!ReadI32(id) || !ReadString(name)) {
            return false;
        }
        if (!libraries_.emplace(id, std::move(name)).second) {
            return Fail("library " + std::to_string(id) + " is defined twice");
        }
        return true;
    }

    // A new object in the table under `id`.
    bool AddObject(std::int32_t id, Object object, std::uint32_t& index) {
        index = message_.Add(std::move(object)).index;
        if (!objectsById_.emplace(id, index).second) {
            return Fail("object id " + std::to_string(id) + " is used twice");
        }
        return true;
    }

    bool ReadBinaryType(BinaryType& kind) {
        std::uint8_t byte = 0;
        if (!ReadU8(byte)) {
            return false;
        }
        if (byte > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            pos_ -= 1;
            return Fail("an unknown member type " + std::to_string(byte));
        }
        kind = static_cast<BinaryType>(byte);
        return true;
    }

    bool ReadAdditionalInfo(MemberType& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return ReadPrimitiveType(type.primitive);
            case BinaryType::SystemClass:
                return ReadString(type.className);
            case BinaryType::Class:
                return ReadString(type.className) && ReadLibraryId(type.library);
            default:
                return true;
        }
    }

    // ClassInfo and MemberTypeInfo of a full class record; `systemClass` records have no library.
    bool ReadClassMetadata(RecordType record, std::int32_t& id, ClassMetadata& metadata) {
        std::int32_t count = 0;
        if (!ReadObjectId(id) || !ReadString(metadata.name) || !ReadI32(count)) {
            return false;
        }
        // Each member takes at least a name byte and a type byte.
        if (count < 0 || static_cast<std::size_t>(count) > Remaining() / 2) {
            return Fail("a member count out of range");
        }
        metadata.memberNames.resize(static_cast<std::size_t>(count));
        metadata.memberTypes.resize(static_cast<std::size_t>(count));
        for (auto& name : metadata.memberNames) {
            if (!ReadString(name)) {
                return false;
            }
        }
        for (auto& type : metadata.memberTypes) {
            if (!ReadBinaryType(type.kind)) {
                return false;
            }
        }
        for (auto& type : metadata.memberTypes) {
            if (!ReadAdditionalInfo(type)) {
                return false;
            }
        }
        if (record == RecordType::ClassWithMembersAndTypes) {
            std::string library;
            if (!ReadLibraryId(library)) {
                return false;
            }
            metadata.library = std::move(library);
        }
        return true;
    }

    // A class record of any of the three supported kinds; its type byte is already read.
    bool ReadClass(RecordType record, std::size_t depth, bool inlined, std::uint32_t& index) {
        if (depth > limits_.maxDepth) {
            return Fail("class records nested too deeply");
        }
        std::int32_t id = 0;
        std::size_t metadataIndex = 0;
        if (record == RecordType::ClassWithId) {
            std::int32_t metadataId = 0;
            if (!ReadObjectId(id) || !ReadI32(metadataId)) {
                return false;
            }
            const auto found = metadataById_.find(metadataId);
            if (found == metadataById_.end()) {
                pos_ -= 4;
                return Fail("class metadata " + std::to_string(metadataId) + " is not defined");
            }
            metadataIndex = found->second;
        } else {
            ClassMetadata metadata;
            if (!ReadClassMetadata(record, id, metadata)) {
                return false;
            }
            metadataIndex = metadata_.size();
            metadata_.push_back(std::move(metadata));
        }
        if (!metadataById_.emplace(id, metadataIndex).second && record != RecordType::ClassWithId) {
            return Fail("class metadata " + std::to_string(id) + " is defined twice");
        }

        const ClassMetadata& metadata = metadata_[metadataIndex];
        ClassObject instance;
        instance.name = metadata.name;
        instance.library = metadata.library;
        instance.valueType = inlined;
        if (!AddObject(id, std::move(instance), index)) {
            return false;
        }
        std::vector<Member> members(metadata.memberNames.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            // metadata_ may grow while the values are read: copy what is needed first.
            members[i].name = metadata_[metadataIndex].memberNames[i];
            members[i].type = metadata_[metadataIndex].memberTypes[i];
            if (!ReadValueInto(members[i].value, members[i].type, depth, index, i)) {
                return false;
            }
        }
        std::get<ClassObject>(message_[ObjectRef{index}]).members = std::move(members);
        return true;
    }

    // One member value: raw for primitives, otherwise exactly one value record.
    bool ReadValueInto(Value& value, const MemberType& type, std::size_t depth, std::uint32_t owner,
                       std::size_t slot) {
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
        if (parsed.kind == ParsedValue::Kind::NullRun) {
            return Fail("a run of nulls outside an array");
        }
        if (parsed.kind == ParsedValue::Kind::Reference) {
            fixups_.push_back({owner, slot, parsed.referenceId, pos_});
            value = Null{};
        } else {
            value = std::move(parsed.value);
        }
        return true;
    }

    bool ReadValueRecord(std::size_t depth, ParsedValue& parsed) {
        while (true) {
            std::uint8_t byte = 0;
            if (!ReadU8(byte)) {
                return false;
            }
            const auto record = static_cast<RecordType>(byte);
            switch (record) {
                case RecordType::BinaryLibrary:
                    if (!ReadLibrary()) {
                        return false;
                    }
                    continue;
                case RecordType::MemberReference:
                    parsed.kind = ParsedValue::Kind::Reference;
                    return ReadObjectId(parsed.referenceId);
                case RecordType::ObjectNull:
                    parsed.value = Null{};
                    return true;
                case RecordType::ObjectNullMultiple256: {
                    std::uint8_t count = 0;
                    if (!ReadU8(count)) {
                        return false;
                    }
                    parsed.kind = ParsedValue::Kind::NullRun;
                    parsed.nullCount = count;
                    return true;
                }
                case RecordType::ObjectNullMultiple: {
                    std::int32_t count = 0;
                    if (!ReadI32(count)) {
                        return false;
                    }
                    if (count < 0) {
                        return Fail("a negative run of nulls");
                    }
                    parsed.kind = ParsedValue::Kind::NullRun;
                    parsed.nullCount = static_cast<std::size_t>(count);
                    return true;
                }
                case RecordType::MemberPrimitiveTyped: {
                    PrimitiveType type{};
                    Primitive primitive;
                    if (!ReadPrimitiveType(type) || !ReadPrimitive(type, primitive)) {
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
                    parsed.value = ObjectRef{index};
                    return true;
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes: {
                    std::uint32_t index = 0;
                    if (!ReadClass(record, depth + 1, true, index)) {
                        return false;
                    }
                    parsed.value = ObjectRef{index};
                    return true;
                }
                default:
                    pos_ -= 1;
                    return Fail("record type " + std::to_string(byte) + " where a value belongs");
            }
        }
    }

    bool ReadStringObject(std::uint32_t& index) {
        std::int32_t id = 0;
        StringObject text;
        return ReadObjectId(id) && ReadString(text.value) && AddObject(id, std::move(text), index);
    }

    bool TakeItems(std::size_t count) {
        if (count > limits_.maxArrayItems - itemsSoFar_) {
            return Fail("more array items than this reader accepts");
        }
        itemsSoFar_ += count;
        return true;
    }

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
            if (!ReadI32(length)) {
                return false;
            }
            if (length < 0) {
                return Fail("a negative array length");
            }
            array.lengths = {length};
            if (record == RecordType::ArraySinglePrimitive) {
                array.elementType.kind = BinaryType::Primitive;
                if (!ReadPrimitiveType(array.elementType.primitive)) {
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
            if (size != 0 && count > limits_.maxArrayItems / size) {
                return Fail("more array items than this reader accepts");
            }
            count *= size;
        }
        if (!TakeItems(count)) {
            return false;
        }
        std::uint32_t index = 0;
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
        if (!ReadU8(shape) || !ReadI32(rank)) {
            return false;
        }
        if (shape > 2 + wire::kOffsetShapeDelta) {
            return Fail("an unknown array shape " + std::to_string(shape));
        }
        const bool offset = shape > 2;
        array.shape = static_cast<ArrayShape>(offset ? shape - wire::kOffsetShapeDelta : shape);
        if (rank < 1 || rank > 32 || (array.shape != ArrayShape::Rectangular && rank != 1)) {
            return Fail("an array rank out of range");
        }
        array.lengths.resize(static_cast<std::size_t>(rank));
        for (auto& length : array.lengths) {
            if (!ReadI32(length)) {
                return false;
            }
            if (length < 0) {
                return Fail("a negative array length");
            }
        }
        if (offset) {
            array.lowerBounds.resize(static_cast<std::size_t>(rank));
            for (auto& bound : array.lowerBounds) {
                if (!ReadI32(bound)) {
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
            if (size != 0 && count > Remaining() / size) {
                return Fail("an array longer than the data");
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
        while (array.items.size() < count) {
            ParsedValue parsed;
            if (!ReadValueRecord(depth, parsed)) {
                return false;
            }
            switch (parsed.kind) {
                case ParsedValue::Kind::NullRun:
                    if (parsed.nullCount == 0 || parsed.nullCount > count - array.items.size()) {
                        return Fail("a run of nulls that does not fit its array");
                    }
                    array.items.resize(array.items.size() + parsed.nullCount, Null{});
                    break;
                case ParsedValue::Kind::Reference:
                    fixups_.push_back({owner, array.items.size(), parsed.referenceId, pos_});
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
        if (!ReadU8(record)) {
            return false;
        }
        if (record != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            pos_ -= 1;
            return Fail("no serialization header");
        }
        if (!ReadI32(rootId_) || !ReadI32(headerId) || !ReadI32(major) || !ReadI32(minor)) {
            return false;
        }
        if (major != wire::kMajorVersion || minor != wire::kMinorVersion) {
            return Fail("format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        return true;
    }

    bool ReadMessage() {
        if (!ReadHeader()) {
            return false;
        }
        while (true) {
            std::uint8_t byte = 0;
            if (!ReadU8(byte)) {
                return false;
            }
            const auto record = static_cast<RecordType>(byte);
            std::uint32_t index = 0;
            switch (record) {
                case RecordType::MessageEnd:
                    if (Remaining() != 0) {
                        return Fail("data after the end of the message");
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
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                    pos_ -= 1;
                    return Fail("untyped class records are not supported");
                default:
                    pos_ -= 1;
                    return Fail("record type " + std::to_string(byte) + " is not expected here");
            }
        }
    }

    bool Resolve() {
        for (const Fixup& fixup : fixups_) {
            const auto found = objectsById_.find(fixup.id);
            if (found == objectsById_.end()) {
                pos_ = fixup.offset;
                return Fail("a reference to object " + std::to_string(fixup.id) +
                            ", which the message does not define");
            }
            Object& owner = message_[ObjectRef{fixup.object}];
            Value resolved = ObjectRef{found->second};
            if (auto* instance = std::get_if<ClassObject>(&owner)) {
                instance->members.at(fixup.slot).value = resolved;
            } else {
                std::get<ArrayObject>(owner).items.at(fixup.slot) = resolved;
            }
        }
        const auto root = objectsById_.find(rootId_);
        if (root == objectsById_.end()) {
            pos_ = 1;
            return Fail("the root object " + std::to_string(rootId_) + " is not in the message");
        }
        message_.root = ObjectRef{root->second};
        return true;
    }

    std::span<const std::uint8_t> data_;
    const ReadLimits& limits_;
    std::size_t pos_ = 0;
    std::string error_;
    std::size_t errorOffset_ = 0;

    Message message_;
    std::int32_t rootId_ = 0;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::vector<ClassMetadata> metadata_;
    std::unordered_map<std::int32_t, std::size_t> metadataById_;
    std::unordered_map<std::int32_t, std::uint32_t> objectsById_;
    std::vector<Fixup> fixups_;
    std::size_t itemsSoFar_ = 0;
};

}  // namespace

ReadOutcome Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return StreamReader(bytes, limits).Run();
}

}  // namespace engine::nrbf
