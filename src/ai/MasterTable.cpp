/*
 * Maps position keys to search results in memory that never grows after construction. The low bits
 * of a key pick its bucket, and the full key then decides a match. Store overwrites entries in
 * place, so what a pointer from Probe shows can change with a later Store.
 */
#include "ai/MasterTable.h"

#include <bit>

namespace draughts::master {

TranspositionTable::TranspositionTable(std::size_t bytes) {
    // Rounding down to a power of two lets a mask replace a modulo: 1000 bytes give 15 buckets,
    // cut to 8, mask 7.
    std::size_t count = std::bit_floor(bytes / sizeof(Bucket));
    count = count == 0 ? 1 : count;
    buckets_.resize(count);
    mask_ = count - 1;
}

void TranspositionTable::Clear() {
    for (Bucket& bucket : buckets_) {
        bucket.entries.fill(TableEntry{});
    }
    generation_ = 0;
}

const TableEntry* TranspositionTable::Probe(std::uint64_t key) const {
    for (const TableEntry& entry : BucketOf(key).entries) {
        // An empty entry has key 0, so the key alone would match a position whose key is 0.
        if (entry.key == key && entry.bound() != Bound::None) {
            return &entry;
        }
    }
    return nullptr;
}

void TranspositionTable::Store(std::uint64_t key, std::uint32_t move, int score, int depth,
                               Bound bound) {
    Bucket& bucket = BucketOf(key);
    // The entry of this key if there is one, otherwise the least worth keeping: from an older
    // search first, then the shallowest.
    std::size_t slot = 0;
    int worst = 1 << 30;
    for (std::size_t i = 0; i < bucket.entries.size(); ++i) {
        const TableEntry& entry = bucket.entries[i];
        // Slots fill from the front, so no match lies beyond an empty one.
        if (entry.key == key || entry.bound() == Bound::None) {
            slot = i;
            break;
        }
        // 256 outweighs the whole int8 depth range, so age decides before depth.
        const int worth = entry.depth + (entry.generation() == generation_ ? 256 : 0);
        if (worth < worst) {
            worst = worth;
            slot = i;
        }
    }
    TableEntry& entry = bucket.entries[slot];
    // With depth 10 stored, a bound of depth 7 is dropped, one of depth 8 replaces it.
    if (entry.key == key && bound != Bound::Exact && depth < entry.depth - 2) {
        return;  // a much deeper result of the same position stays
    }
    if (move == 0 && entry.key == key) {
        move = entry.move;
    }
    entry.key = key;
    entry.move = move;
    entry.score = static_cast<std::int16_t>(score);
    entry.depth = static_cast<std::int8_t>(depth);
    entry.info = static_cast<std::uint8_t>(static_cast<unsigned>(bound) | (generation_ << 2u));
}

}  // namespace draughts::master
