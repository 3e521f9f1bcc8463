/*
 * Implements the parts of the record model that need more than a line: mapping a primitive value
 * to its type number, comparing declared types, and keeping class instances consistent. A
 * ClassObject splits a class in two: names and types sit in a ClassInfo that instances can share,
 * values sit in the instance, and the two lists are matched by index. The constructors set up that
 * match, lookups by name rely on it, and EraseMember keeps it by removing from both. Changes to a
 * description go through EditInfo, which gives the instance a copy first.
 */
#include "engine/nrbf/Model.h"

#include <stdexcept>

namespace engine::nrbf {

namespace {

// Has an overload for the exact type of each alternative, so no value is converted to another
// number type on the way: a std::int8_t gives SByte, not Int32.
struct TypeOfVisitor {
    PrimitiveType operator()(bool) const { return PrimitiveType::Boolean; }
    PrimitiveType operator()(std::uint8_t) const { return PrimitiveType::Byte; }
    PrimitiveType operator()(char32_t) const { return PrimitiveType::Char; }
    PrimitiveType operator()(const Decimal&) const { return PrimitiveType::Decimal; }
    PrimitiveType operator()(double) const { return PrimitiveType::Double; }
    PrimitiveType operator()(std::int16_t) const { return PrimitiveType::Int16; }
    PrimitiveType operator()(std::int32_t) const { return PrimitiveType::Int32; }
    PrimitiveType operator()(std::int64_t) const { return PrimitiveType::Int64; }
    PrimitiveType operator()(std::int8_t) const { return PrimitiveType::SByte; }
    PrimitiveType operator()(float) const { return PrimitiveType::Single; }
    PrimitiveType operator()(const TimeSpan&) const { return PrimitiveType::TimeSpan; }
    PrimitiveType operator()(const DateTime&) const { return PrimitiveType::DateTime; }
    PrimitiveType operator()(std::uint16_t) const { return PrimitiveType::UInt16; }
    PrimitiveType operator()(std::uint32_t) const { return PrimitiveType::UInt32; }
    PrimitiveType operator()(std::uint64_t) const { return PrimitiveType::UInt64; }
};

}  // namespace

PrimitiveType TypeOf(const Primitive& value) {
    return std::visit(TypeOfVisitor{}, value);
}

bool IsValuePrimitiveType(PrimitiveType type) {
    const auto number = static_cast<int>(type);
    // The argument may be a raw wire byte cast to the enum, so numbers outside the enum, such as 0
    // or 200, must give false too.
    return number >= 1 && number <= 16 && number != 4;
}

bool MemberType::operator==(const MemberType& other) const {
    if (kind != other.kind) {
        return false;
    }
    // Only the fields that the kind uses are compared. Two String types are equal even when their
    // `primitive` fields differ.
    switch (kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return primitive == other.primitive;
        case BinaryType::SystemClass:
            return className == other.className;
        case BinaryType::Class:
            return className == other.className && library == other.library;
        default:
            return true;
    }
}

namespace {

// Shared by default-built instances, so that info_ can be dereferenced without a null check and no
// new description is allocated for each.
std::shared_ptr<const ClassInfo> EmptyClass() {
    static const auto empty = std::make_shared<const ClassInfo>();
    return empty;
}

}  // namespace

ClassObject::ClassObject() : info_(EmptyClass()) {}

ClassObject::ClassObject(std::string name, std::optional<std::string> library, bool valueType,
                         std::vector<Member> members)
    : valueType(valueType) {
    auto info = std::make_shared<ClassInfo>();
    info->name = std::move(name);
    info->library = std::move(library);
    info->members.reserve(members.size());
    values_.reserve(members.size());
    // Name and type go to the description and the value to the instance, in the same pass, so that
    // index i means the same member in both.
    for (Member& member : members) {
        info->members.push_back({std::move(member.name), std::move(member.type)});
        values_.push_back(std::move(member.value));
    }
    info_ = std::move(info);
}

ClassObject::ClassObject(std::shared_ptr<const ClassInfo> info, bool valueType,
                         std::vector<Value> values)
    : valueType(valueType), info_(std::move(info)), values_(std::move(values)) {
    if (!info_ || info_->members.size() != values_.size()) {
        // Throwing here means the other methods can use an index found in one list on the other.
        throw std::invalid_argument("a class instance needs one value per member of its class");
    }
}

MemberView ClassObject::MemberAt(std::size_t index) const {
    const MemberInfo& member = info_->members.at(index);
    // The view holds references into this object and its description, so it must not be kept
    // across a change to either.
    return {member.name, member.type, values_.at(index)};
}

std::optional<std::size_t> ClassObject::IndexOf(std::string_view memberName) const {
    for (std::size_t i = 0; i < info_->members.size(); ++i) {
        if (info_->members[i].name == memberName) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<MemberView> ClassObject::Find(std::string_view memberName) const {
    if (const auto index = IndexOf(memberName)) {
        return MemberAt(*index);
    }
    return std::nullopt;
}

// The pointer leads into values_, so erasing a member can invalidate it. A null result means no
// such member, not a member whose value is Null.
Value* ClassObject::FindValue(std::string_view memberName) {
    if (const auto index = IndexOf(memberName)) {
        return &values_[*index];
    }
    return nullptr;
}

ClassInfo& ClassObject::EditInfo() {
    // Only this instance changes: a description others hold (or the shared empty one) is copied.
    auto own = std::make_shared<ClassInfo>(*info_);
    // Taken before the move below, which empties `own`. Each call makes a new copy, so a reference
    // from an earlier call no longer edits this instance.
    ClassInfo& edited = *own;
    info_ = std::move(own);
    return edited;
}

void ClassObject::EraseMember(std::size_t index) {
    if (index >= values_.size()) {
        throw std::out_of_range("no member " + std::to_string(index) + " in " + info_->name);
    }
    // Reached only after the range check, so a bad index throws with the instance unchanged and
    // still sharing its description.
    auto& members = EditInfo().members;
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(index));
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool ClassObject::operator==(const ClassObject& other) const {
    // The pointer comparison comes first and spares instances of one shared class the
    // member-by-member comparison.
    return valueType == other.valueType && (info_ == other.info_ || *info_ == *other.info_) &&
           values_ == other.values_;
}

}  // namespace engine::nrbf
