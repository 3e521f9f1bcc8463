#pragma once

// Numbers and byte-level helpers shared by the writer and the reader. Not part of the interface.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/nrbf/Model.h"

namespace engine::nrbf::wire {

// std::bit_cast where the standard library has it; the browser build's library (libc++ 13) does
// not, and copying the bytes is what it does.
template <typename To, typename From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
#endif
}

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// BinaryArrayTypeEnumeration: the shapes, and the same shapes with lower bounds (+3).
constexpr std::uint8_t kOffsetShapeDelta = 3;

constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

// Bytes of a fixed-size primitive on the wire, or 0 for those of variable size (Char, Decimal).
constexpr std::size_t FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

// A Unicode scalar value: no surrogate, at most U+10FFFF.
constexpr bool IsScalarValue(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

void AppendUtf8(char32_t code, std::vector<std::uint8_t>& out);

// Decodes one UTF-8 sequence at the front of `bytes`; returns its length, or 0 when it is not a
// well-formed sequence of a scalar value (overlong forms and surrogates are not).
std::size_t DecodeUtf8(std::span<const std::uint8_t> bytes, char32_t& code);

bool IsValidUtf8(std::string_view text);

}  // namespace engine::nrbf::wire
