#include "engine/nrbf/Model.h"

namespace engine::nrbf {

namespace {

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
    return number >= 1 && number <= 16 && number != 4;
}

bool MemberType::operator==(const MemberType& other) const {
    if (kind != other.kind) {
        return false;
    }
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

const Member* ClassObject::Find(std::string_view memberName) const {
    for (const auto& member : members) {
        if (member.name == memberName) {
            return &member;
        }
    }
    return nullptr;
}

}  // namespace engine::nrbf
