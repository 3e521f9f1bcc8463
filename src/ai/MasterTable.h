#pragma once

// The transposition table of MasterEngine: a fixed number of buckets of four entries (one cache
// line), each entry keyed by the full 64-bit Zobrist key of a position, with the best move's
// identity, the score as a bound and the depth it was searched to.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace draughts::master {

enum class Bound : std::uint8_t { None = 0, Upper = 1, Lower = 2, Exact = 3 };

struct TableEntry {
    std::uint64_t key = 0;
    std::uint32_t move = 0;  // MoveKey of the best move, 0 when none is known
    std::int16_t score = 0;
    std::int8_t depth = 0;
    // The Bound in the low two bits, the search generation that wrote it above them.
    std::uint8_t info = 0;

    Bound bound() const { return static_cast<Bound>(info & 3u); }
    std::uint8_t generation() const { return static_cast<std::uint8_t>(info >> 2); }
};
static_assert(sizeof(TableEntry) == 16);

class TranspositionTable {
public:
    // As many buckets as fit in `bytes` (a power of two, at least one).
    explicit TranspositionTable(std::size_t bytes);

    void Clear();
    // A new search begins: older entries give way first.
    void NextGeneration() { generation_ = static_cast<std::uint8_t>((generation_ + 1) & 63u); }

    // Starts fetching the bucket of `key` from memory, for a Probe soon after.
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(&BucketOf(key)); }

    // The entry of `key`, or nullptr.
    const TableEntry* Probe(std::uint64_t key) const;
    void Store(std::uint64_t key, std::uint32_t move, int score, int depth, Bound bound);

private:
    struct Bucket {
        std::array<TableEntry, 4> entries;
    };
    static_assert(sizeof(Bucket) == 64);

    Bucket& BucketOf(std::uint64_t key) { return buckets_[key & mask_]; }
    const Bucket& BucketOf(std::uint64_t key) const { return buckets_[key & mask_]; }

    std::vector<Bucket> buckets_;
    std::uint64_t mask_ = 0;
    std::uint8_t generation_ = 0;
};

}  // namespace draughts::master
