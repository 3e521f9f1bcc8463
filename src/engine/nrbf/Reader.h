#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/nrbf/Model.h"

namespace engine::nrbf {

// Bounds on what one message may make the reader build, beyond what its bytes allow anyway.
struct ReadLimits {
    // Class records nested inside class records (inline value types).
    std::size_t maxDepth = 32;
    // Array items in the whole message: runs of nulls cover many items in a few bytes.
    std::size_t maxArrayItems = std::size_t{1} << 20;
};

struct ReadOutcome {
    std::optional<Message> message;
    std::string error;  // why there is no message: "offset 123: ..."
    explicit operator bool() const { return message.has_value(); }
};

// Decodes one MS-NRBF stream into the record model. Every input is treated as untrusted: each
// length, count and id is checked against the data, references are resolved once the whole
// message is read (they may point forward), and a stream that is truncated, carries an unknown or
// misplaced record, repeats an id, refers to an id it never defines, or has anything after its
// end record is a failure. The untyped class records and the remoting records are not supported.
// Reference cycles are legal in the format and kept; a caller mapping to its own types checks them.
ReadOutcome Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
