#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/Model.h"

namespace engine::nrbf {

struct WriteOutcome {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error;  // why there are no bytes: the message does not fit its own declarations
    explicit operator bool() const { return bytes.has_value(); }
};

// Encodes `message` as one MS-NRBF stream, laid out as the reference serializer lays out an
// object graph: breadth-first from the root, one number counter for objects, libraries and
// inline values, full class records the first time a class appears and ClassWithId after, value
// types inline, runs of null array items packed, single-dimensional primitive, object and string
// arrays in their compact records. Fails when a value does not match its declared type, a
// reference leaves the table, an array's lengths do not match its items, or a value type contains
// itself.
WriteOutcome Write(const Message& message);

}  // namespace engine::nrbf
