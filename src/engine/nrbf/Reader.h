#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/nrbf/Model.h"

namespace engine::nrbf {

// Bounds on what one message may make the reader build, beyond what its bytes allow anyway.
struct ReadLimits {
    // Class records nested inside class records (inline value types).
    std::size_t maxDepth = 32;
    // Array items in the whole message: runs of nulls cover many items in a few bytes.
    std::size_t maxArrayItems = std::size_t{1} << 20;
    // Names (of classes, members, member types and libraries) longer than this are refused as
    // soon as their length is read. Texts of string objects are bounded by the budget only.
    std::size_t maxNameBytes = 1024;
    // The budget of memory the message may make the reader use, counted as it goes (objects,
    // member values and array items, class descriptions, names and texts): this many bytes per
    // byte of the message, plus minBudgetBytes, and never more than maxBudgetBytes. A message past
    // it is refused before the allocation that would pass it.
    std::size_t budgetBytesPerInputByte = 24;
    std::size_t minBudgetBytes = std::size_t{1} << 20;
    std::size_t maxBudgetBytes = std::size_t{48} << 20;
};

struct ReadOutcome {
    std::optional<Message> message;
    std::string error;  // why there is no message: "offset 123: ..."
    // What the reader counted against its budget (also when it failed).
    std::size_t budgetUsed = 0;
    explicit operator bool() const { return message.has_value(); }
};

// `text` for an error message: at most `limit` bytes of it (cut on a UTF-8 character boundary),
// "..." marking a cut.
std::string Excerpt(std::string_view text, std::size_t limit = 64);

// Decodes one MS-NRBF stream into the record model. Every input is treated as untrusted: each
// length, count and id is checked against the data, references are resolved once the whole
// message is read (they may point forward), and a stream that is truncated, carries an unknown or
// misplaced record, repeats an id, refers to an id it never defines, or has anything after its
// end record is a failure. The untyped class records and the remoting records are not supported.
// Reference cycles are legal in the format and kept; a caller mapping to its own types checks them.
// Instances of one class share its description (ClassObject::SharesInfoWith), so a class record
// reused many times costs its values only. The limits bound what the reader builds; passing one
// is a failure that says which.
ReadOutcome Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
