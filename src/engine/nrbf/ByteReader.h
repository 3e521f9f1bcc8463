#pragma once

// The byte level of an MS-NRBF stream: little-endian numbers, length-prefixed UTF-8 strings and
// primitive values, each read only when the data holds all of it. The first failure is kept with
// its offset; every later one is ignored. Internal to the reader.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/nrbf/Model.h"

namespace engine::nrbf::wire {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    // Records the failure at the current offset, `back` bytes before it, or at `offset`; always
    // returns false.
    bool Fail(std::string reason) { return FailAt(pos_, std::move(reason)); }
    bool FailBack(std::size_t back, std::string reason) {
        return FailAt(pos_ - back, std::move(reason));
    }
    bool FailAt(std::size_t offset, std::string reason) {
        if (error_.empty()) {
            error_ = std::move(reason);
            errorOffset_ = offset;
        }
        return false;
    }
    const std::string& error() const { return error_; }
    std::size_t errorOffset() const { return errorOffset_; }

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return data_.size() - pos_; }

    bool ReadU8(std::uint8_t& value);
    bool ReadI32(std::int32_t& value);
    // A 7-bit varint byte count of at most 2^31 - 1 (and at most `maxLength`, checked before any
    // byte of the text is taken), then that many bytes of UTF-8.
    bool ReadString(std::string& text, std::size_t maxLength = SIZE_MAX);
    // A primitive type byte naming a value (not Null or String).
    bool ReadPrimitiveType(PrimitiveType& type);
    bool ReadPrimitive(PrimitiveType type, Primitive& value);

private:
    bool ReadLittleEndian(std::size_t bytes, std::uint64_t& value);

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::string error_;
    std::size_t errorOffset_ = 0;
};

}  // namespace engine::nrbf::wire
