#pragma once

// The record model of an MS-NRBF message: a table of objects (class instances, arrays and
// strings) that refer to each other by their place in the table. Identity is the place: a value
// that names the same ObjectRef twice is one object reached twice, and the writer records it once.
// The reader produces the same model, so a program maps its own types to it in both directions.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

// The primitive types of the format, with their numbers on the wire (there is no 4).
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// How a member's or an array element's type is described on the wire.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Primitive values that need a type of their own to stay apart from the plain integers.
// The decimal number as the format carries it, e.g. "-12.50". The text is kept out of line, so
// that a value takes no more room than the largest number.
class Decimal {
public:
    Decimal() = default;
    Decimal(std::string text) : text_(std::make_unique<std::string>(std::move(text))) {}
    Decimal(const Decimal& other) : Decimal(other.Text()) {}
    Decimal(Decimal&&) noexcept = default;
    Decimal& operator=(const Decimal& other) {
        text_ = std::make_unique<std::string>(other.Text());
        return *this;
    }
    Decimal& operator=(Decimal&&) noexcept = default;

    const std::string& Text() const {
        static const std::string empty;
        return text_ ? *text_ : empty;
    }
    bool operator==(const Decimal& other) const { return Text() == other.Text(); }

private:
    std::unique_ptr<std::string> text_;
};
struct TimeSpan {
    std::int64_t ticks = 0;  // 100 ns units
    bool operator==(const TimeSpan&) const = default;
};
struct DateTime {
    std::uint64_t raw = 0;  // ticks in the low 62 bits, the kind in the top two
    bool operator==(const DateTime&) const = default;
};

// One primitive value. Char is a Unicode code point (UTF-8 on the wire).
using Primitive = std::variant<bool, std::uint8_t, char32_t, Decimal, double, std::int16_t,
                               std::int32_t, std::int64_t, std::int8_t, float, TimeSpan, DateTime,
                               std::uint16_t, std::uint32_t, std::uint64_t>;

PrimitiveType TypeOf(const Primitive& value);
// False for Null and String, which name no primitive value (and for numbers the format lacks).
bool IsValuePrimitiveType(PrimitiveType type);

// The declared type of a member or of an array's elements. `primitive` applies to Primitive and
// PrimitiveArray; `className` to SystemClass and Class; `library` (the full library name) to Class.
struct MemberType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string className;
    std::string library;

    static MemberType OfPrimitive(PrimitiveType type) {
        return {BinaryType::Primitive, type, {}, {}};
    }
    static MemberType OfPrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, {}};
    }
    static MemberType OfString() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static MemberType OfObject() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static MemberType OfObjectArray() {
        return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}};
    }
    static MemberType OfStringArray() {
        return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}};
    }
    static MemberType OfSystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    static MemberType OfClass(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }

    bool operator==(const MemberType& other) const;
};

// The place of an object in its message's table.
struct ObjectRef {
    std::uint32_t index = 0;
    bool operator==(const ObjectRef&) const = default;
};

struct Null {
    bool operator==(const Null&) const = default;
};

// A member value or an array item: nothing, a primitive, or an object of the table.
using Value = std::variant<Null, Primitive, ObjectRef>;

// A member as a program building a message gives it: name, declared type and value.
struct Member {
    std::string name;
    MemberType type;
    Value value;
    bool operator==(const Member&) const = default;
};

// The name and declared type of one member of a class.
struct MemberInfo {
    std::string name;
    MemberType type;
    bool operator==(const MemberInfo&) const = default;
};

// A class as its full record describes it: its name, its library (none for a class of the core
// library, a "system class") and its members in order. The instances of a class share one, so a
// message of many instances holds each name once.
struct ClassInfo {
    std::string name;
    std::optional<std::string> library;
    std::vector<MemberInfo> members;
    bool operator==(const ClassInfo&) const = default;
};

// One member of an instance: the class's name and type for it, the instance's value.
struct MemberView {
    const std::string& name;
    const MemberType& type;
    const Value& value;
};

// An instance of a class: its class description, shared with other instances, and one value per
// member. A value type (an enum or a struct) is written inline wherever it is reached, never
// referenced.
class ClassObject {
public:
    ClassObject();
    // A class of its own, as a program builds one to write it.
    ClassObject(std::string name, std::optional<std::string> library, bool valueType,
                std::vector<Member> members);
    // An instance of a class described elsewhere: one value per member of `info`.
    ClassObject(std::shared_ptr<const ClassInfo> info, bool valueType, std::vector<Value> values);

    const ClassInfo& Info() const { return *info_; }
    const std::shared_ptr<const ClassInfo>& SharedInfo() const { return info_; }
    const std::string& Name() const { return info_->name; }
    const std::optional<std::string>& Library() const { return info_->library; }
    std::size_t MemberCount() const { return values_.size(); }
    MemberView MemberAt(std::size_t index) const;
    Value& ValueAt(std::size_t index) { return values_.at(index); }
    const Value& ValueAt(std::size_t index) const { return values_.at(index); }

    // The first member of that name, if any.
    std::optional<MemberView> Find(std::string_view memberName) const;
    Value* FindValue(std::string_view memberName);

    // This instance's class description, to change it for this instance alone: copied first when
    // other instances share it.
    ClassInfo& EditInfo();
    // Removes a member from this instance and from its own class description.
    void EraseMember(std::size_t index);
    // Whether the two share one class description (not only equal ones).
    bool SharesInfoWith(const ClassObject& other) const { return info_ == other.info_; }

    bool valueType = false;

    // Equal classes (compared by content, shared or not) and equal values.
    bool operator==(const ClassObject& other) const;

private:
    std::optional<std::size_t> IndexOf(std::string_view memberName) const;

    std::shared_ptr<const ClassInfo> info_;
    std::vector<Value> values_;
};

enum class ArrayShape : std::uint8_t { Single = 0, Jagged = 1, Rectangular = 2 };

// An array of any rank. Items are in row-major order: the last index changes fastest. Lower
// bounds are all zero unless `lowerBounds` gives one per dimension.
struct ArrayObject {
    ArrayShape shape = ArrayShape::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;
    MemberType elementType;
    std::vector<Value> items;
    bool operator==(const ArrayObject&) const = default;
};

struct StringObject {
    std::string value;  // UTF-8
    bool operator==(const StringObject&) const = default;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

// One message: its objects and the root. Objects are only ever added, so a reference stays valid;
// they are kept in blocks, so adding one never moves the others.
class Message {
public:
    ObjectRef Add(Object object) {
        objects_.push_back(std::move(object));
        return ObjectRef{static_cast<std::uint32_t>(objects_.size() - 1)};
    }
    bool Contains(ObjectRef ref) const { return ref.index < objects_.size(); }
    const Object& operator[](ObjectRef ref) const { return objects_.at(ref.index); }
    Object& operator[](ObjectRef ref) { return objects_.at(ref.index); }
    std::size_t size() const { return objects_.size(); }

    ObjectRef root;

private:
    std::deque<Object> objects_;
};

}  // namespace engine::nrbf
