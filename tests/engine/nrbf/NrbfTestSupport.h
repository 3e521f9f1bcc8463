#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/Model.h"

namespace nrbftest {

// Builds an expected stream byte by byte, in the format's own terms.
class Bytes {
public:
    Bytes& U8(int value) {
        data.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    Bytes& I32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            U8(static_cast<int>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    Bytes& F32(float value) { return I32(std::bit_cast<std::int32_t>(value)); }
    // A length-prefixed UTF-8 string (the length as a 7-bit varint).
    Bytes& Str(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const int group = static_cast<int>(length & 0x7F);
            length >>= 7;
            U8(group | (length != 0 ? 0x80 : 0));
        } while (length != 0);
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Append(const Bytes& other) {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }
    // The stream header with root 1, header -1, version 1.0.
    Bytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    Bytes& Reference(std::int32_t id) { return U8(9).I32(id); }
    Bytes& End() { return U8(11); }

    std::vector<std::uint8_t> data;
};

// Whether two messages hold the same object graph from their roots: the same classes, members,
// types and values, and the same sharing (two references to one object in `a` are two references
// to one object in `b`). The tables may be in different orders. `why` tells the first difference.
bool SameGraph(const engine::nrbf::Message& a, const engine::nrbf::Message& b, std::string* why);

// A hex dump of `bytes`, sixteen to a line, for failure messages.
std::string Hex(const std::vector<std::uint8_t>& bytes);

}  // namespace nrbftest
