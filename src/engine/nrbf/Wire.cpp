/*
 * Encodes and checks UTF-8 one character at a time. IsValidUtf8 walks a text by calling DecodeUtf8
 * on what is left of it, and a length of 0 is the one sign of malformed input.
 */
#include "engine/nrbf/Wire.h"

namespace engine::nrbf::wire {

// Does not check `code`, so the caller has to rule out surrogates and values past U+10FFFF first.
// U+20AC takes the third branch and gives E2 82 AC.
void AppendUtf8(char32_t code, std::vector<std::uint8_t>& out) {
    const auto c = static_cast<std::uint32_t>(code);
    if (c < 0x80) {
        out.push_back(static_cast<std::uint8_t>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    }
}

// `code` is written only on success.
std::size_t DecodeUtf8(std::span<const std::uint8_t> bytes, char32_t& code) {
    if (bytes.empty()) {
        return 0;
    }
    const std::uint32_t lead = bytes[0];
    std::size_t length = 0;
    std::uint32_t value = 0;
    // The least value that needs this many bytes; C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    std::uint32_t smallest = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop so that it cannot index past the end of a cut sequence.
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    if (value < smallest || !IsScalarValue(static_cast<char32_t>(value))) {
        return 0;
    }
    code = static_cast<char32_t>(value);
    return length;
}

// An empty text is valid. Each pass drops at least one byte, so the loop ends.
bool IsValidUtf8(std::string_view text) {
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                        text.size());
    while (!bytes.empty()) {
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(bytes, code);
        if (length == 0) {
            return false;
        }
        bytes = bytes.subspan(length);
    }
    return true;
}

}  // namespace engine::nrbf::wire
