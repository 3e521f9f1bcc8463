/*
 * Decodes numbers, strings and primitive values from a byte span by moving one cursor, pos_,
 * forward over it. A read that finds too little data, or a value out of range, records the reason
 * through Fail and returns false, so callers can chain reads with && and stop at the first
 * failure. ReadLittleEndian is the base for fixed-size numbers, and ReadPrimitive picks between
 * it, UTF-8 decoding and ReadString by type. A failed read can leave the cursor partway through a
 * value, so a caller must not go on reading after one.
 */
#include "engine/nrbf/ByteReader.h"

#include "engine/nrbf/Wire.h"

namespace engine::nrbf::wire {

bool ByteReader::ReadU8(std::uint8_t& value) {
    if (Remaining() < 1) {
        return Fail("unexpected end of data");
    }
    value = data_[pos_++];
    return true;
}

// `bytes` may be at most 8, the width of `value`; more would shift past 64 bits. The first byte is
// the lowest, so 34 12 gives 0x34 | (0x12 << 8) = 0x1234.
bool ByteReader::ReadLittleEndian(std::size_t bytes, std::uint64_t& value) {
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

bool ByteReader::ReadI32(std::int32_t& value) {
    std::uint64_t raw = 0;
    if (!ReadLittleEndian(4, raw)) {
        return false;
    }
    // Going through the unsigned 32-bit type keeps the bit pattern, so FF FF FF FF becomes -1 and
    // not 4294967295.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
    return true;
}

bool ByteReader::ReadString(std::string& text, std::size_t maxLength) {
    // Kept so that an overlong name is reported at its length prefix, not at the text after it.
    const std::size_t start = pos_;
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
        // Each byte adds seven bits, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300. The
        // limit on the fifth byte also rules out its continuation bit, so the loop ends there at
        // the latest.
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    if (length > maxLength) {
        return FailAt(start, "a name of " + std::to_string(length) +
                                 " bytes, longer than any this reader accepts (" +
                                 std::to_string(maxLength) + ")");
    }
    if (length > Remaining()) {
        return Fail("a string longer than the data");
    }
    text.assign(reinterpret_cast<const char*>(data_.data() + pos_), length);
    if (!wire::IsValidUtf8(text)) {
        return Fail("a string that is not UTF-8");
    }
    // The cursor passes the text only once it is known to be UTF-8, so the failure above is
    // reported at the first byte of the text.
    pos_ += length;
    return true;
}

bool ByteReader::ReadPrimitive(PrimitiveType type, Primitive& value) {
    std::uint64_t raw = 0;
    const std::size_t size = wire::FixedSize(type);
    // A type whose fixed size is 0 consumes nothing here, which leaves pos_ at the start of the
    // value for the cases that decode their own bytes.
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
            value = BitCast<float>(static_cast<std::uint32_t>(raw));
            return true;
        case PrimitiveType::Int64:
            value = static_cast<std::int64_t>(raw);
            return true;
        case PrimitiveType::UInt64:
            value = raw;
            return true;
        case PrimitiveType::Double:
            value = BitCast<double>(raw);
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
            std::string text;
            if (!ReadString(text)) {
                return false;
            }
            value = Decimal(std::move(text));
            return true;
        }
        default:
            return Fail("an unknown primitive type " + std::to_string(static_cast<int>(type)));
    }
}

bool ByteReader::ReadPrimitiveType(PrimitiveType& type) {
    std::uint8_t byte = 0;
    if (!ReadU8(byte)) {
        return false;
    }
    type = static_cast<PrimitiveType>(byte);
    if (!IsValuePrimitiveType(type)) {
        // Stepping back makes the recorded offset that of the type byte itself.
        pos_ -= 1;
        return Fail("an unknown primitive type " + std::to_string(byte));
    }
    return true;
}

}  // namespace engine::nrbf::wire
