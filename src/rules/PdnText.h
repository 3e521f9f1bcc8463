#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace draughts {

// The characters of a PDN file, whatever it was written in, and short quotes of them.

enum class PdnEncoding { Utf8, Latin1, Utf16LittleEndian, Utf16BigEndian };

struct PdnText {
    // Valid UTF-8 with the same lines as the file, without a byte order mark.
    std::string text;
    PdnEncoding read = PdnEncoding::Utf8;
};

// UTF-16 (with a byte order mark, or without one when every second byte of the start is zero)
// is read as such, unpaired halves becoming U+FFFD. Anything else is UTF-8 when it is valid
// UTF-8, and otherwise the single-byte Latin-1 of old files (0x80-0x9F as Windows writes them
// there).
PdnText DecodePdnText(std::string_view bytes);

// How the encoding is named in messages ("Latin-1").
std::string_view PdnEncodingName(PdnEncoding encoding);

// At most `limit` characters of UTF-8 `text` for a message, control characters as '?', and
// "..." when some were left out.
std::string PdnExcerpt(std::string_view text, std::size_t limit = 40);

}  // namespace draughts
