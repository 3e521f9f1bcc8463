/*
 * Turns the raw bytes of a record into UTF-8 and cuts short quotes of UTF-8 for messages. Decoding
 * tries the most recognisable form first: a UTF-16 byte order mark, then zero bytes in alternate
 * places, then valid UTF-8, and last a single-byte reading that accepts whatever is left, so there
 * is no failure result. The UTF-8 test and the quotes share one measure of a character's length,
 * and both conversions write through one encoder. Nothing is kept between calls.
 */
#include "rules/PdnText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace draughts {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80-0x9F as Windows-1252 writes them; the five it leaves unassigned stay unknown.
constexpr std::array<char32_t, 32> kWindowsHigh = {
    0x20AC,       kReplacement, 0x201A, 0x0192, 0x201E, 0x2026,       0x2020, 0x2021,
    0x02C6,       0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018,       0x2019, 0x201C, 0x201D, 0x2022,       0x2013, 0x2014,
    0x02DC,       0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178};

// Does not check `c`, so callers replace surrogates first. 0x20AC takes the three-byte branch and
// becomes E2 82 AC.
void PutUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the valid UTF-8 character at text[i], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    char32_t c = 0;
    // C0 and C1 are left out because they could only begin an overlong pair, which is why the
    // overlong test below needs only lengths 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to text[i + length - 1]; a character cut off by
    // the end counts as invalid.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 9F BF decodes to 0x7FF, which fits in two
    // bytes, and ED A0 80 to the surrogate 0xD800.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    const bool invalid = c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF);
    return overlong || invalid ? 0 : length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string FromUtf16(std::string_view bytes, bool littleEndian) {
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return littleEndian ? (b << 8) | a : (a << 8) | b;
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2
                // skips the low half. A high half without a low one falls through instead, and the
                // unit after it is decoded on its own.
                PutUtf8(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00), out);
                i += 2;
                continue;
            }
        }
        PutUtf8(c >= 0xD800 && c <= 0xDFFF ? kReplacement : c, out);
    }
    if (bytes.size() % 2 != 0) {
        PutUtf8(kReplacement, out);
    }
    return out;
}

// UTF-16 without a byte order mark: every other byte of the first few dozen is zero.
std::optional<bool> Utf16Order(std::string_view bytes) {
    // Rounded down to whole pairs, so bytes[i + 1] stays in range; under 4 bytes there is too
    // little to judge by.
    const std::size_t n = std::min<std::size_t>(bytes.size() / 2 * 2, 64);
    if (n < 4) {
        return std::nullopt;
    }
    bool evenZero = true;
    bool oddZero = true;
    for (std::size_t i = 0; i < n; i += 2) {
        evenZero = evenZero && bytes[i] == '\0';
        oddZero = oddZero && bytes[i + 1] == '\0';
    }
    // Equal flags decide nothing: either both columns hold some nonzero byte, or all the bytes
    // looked at are zero.
    if (evenZero == oddZero) {
        return std::nullopt;
    }
    return oddZero;  // little endian: the high byte, second, is zero
}

}  // namespace

PdnText DecodePdnText(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        return {FromUtf16(bytes.substr(2), little),
                little ? PdnEncoding::Utf16LittleEndian : PdnEncoding::Utf16BigEndian};
    }
    // Has to precede the UTF-8 test, because ASCII characters stored as UTF-16 are also valid
    // UTF-8 with zero characters between them.
    if (const auto little = Utf16Order(bytes)) {
        return {FromUtf16(bytes, *little),
                *little ? PdnEncoding::Utf16LittleEndian : PdnEncoding::Utf16BigEndian};
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    if (IsUtf8(bytes)) {
        return {std::string(bytes), PdnEncoding::Utf8};
    }
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        // From 0xA0 up the byte is already the code point (0xE9 is U+00E9); only 0x80-0x9F go
        // through the table, 0x80 becoming 0x20AC.
        PutUtf8(c >= 0x80 && c < 0xA0 ? kWindowsHigh[c - 0x80] : char32_t{c}, out);
    }
    return {std::move(out), PdnEncoding::Latin1};
}

std::string_view PdnEncodingName(PdnEncoding encoding) {
    switch (encoding) {
        case PdnEncoding::Utf8:
            return "UTF-8";
        case PdnEncoding::Latin1:
            return "Latin-1";
        case PdnEncoding::Utf16LittleEndian:
            return "UTF-16 (little endian)";
        case PdnEncoding::Utf16BigEndian:
            return "UTF-16 (big endian)";
    }
    // Reached only by a value outside the enumeration.
    return "UTF-8";
}

std::string PdnExcerpt(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size() && count < limit) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8Length(text, i);
        // An invalid byte (length 0) is handled like a single one and still advances i, so the
        // loop ends on malformed text too.
        if (length <= 1) {
            out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
        ++count;
    }
    // Text of exactly `limit` characters has been used up here and gets no dots.
    if (i < text.size()) {
        out += "...";
    }
    return out;
}

}  // namespace draughts
