#pragma once

// The snapshot's record graph in MS-NRBF, in both directions.
//
// The classes, members and member order are fixed, as other builds write and read them:
//   GameProgressUtils+GameSnapshot   gameMode (GameModeType), level, gameTime, logic, moveRed,
//                                    moveBlack
//   Assets.Script.CheckersLogic      boardSize, the six rule flags, Board (Role[,] indexed [x, y]),
//                                    redCount, blackCount, histories (List of HistoryMove)
//   Assets.Script.HistoryMove        Side (Role), from, to (Position), killedPieces (List of
//                                    KilledPiece), turnedKingAfterMove
//   Assets.Script.HistoryMove+KilledPiece   position (Position), role (Role)
//   Assets.Script.Position           x, y
// Enums are inline value records with one Int32 member "value__"; lists are the core library's
// generic list (_items, _size, _version). The library name recorded for these types is ours.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/nrbf/Reader.h"
#include "saves/GameProgressUtils.h"

namespace draughts::snapshotformat {

using GameSnapshot = GameProgressUtils::GameSnapshot;

inline constexpr const char* kLibraryName =
    "Draughts, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The largest snapshot file read: far beyond the longest game (about 100 bytes a move).
inline constexpr std::size_t kMaxFileBytes = std::size_t{2} << 20;

// The longest history read: its moves and the pieces they captured together, some fifty times a
// long game's. Whatever history is read, the writer writes again within kMaxFileBytes (about
// 1.5 MB at this bound) and the reader reads that again within its budget.
inline constexpr std::size_t kMaxHistoryEntries = 15000;

// The largest move counter read: a side's moves are each in the history, so no game that could
// be stored again counts more.
inline constexpr std::int32_t kMaxMoveCounter = static_cast<std::int32_t>(kMaxHistoryEntries);

struct Encoded {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error;
};

// Fails only for a record that could not be read back: a logic whose grid is not boardSize x
// boardSize of 6, 8 or 10.
Encoded Encode(const GameSnapshot& snapshot);

// What Decode lets the reader build: names no longer than any of our records have (with room for
// other library names), nesting and array items bounded by the record graph, and the reader's
// memory budget in proportion to the file's size.
engine::nrbf::ReadLimits SnapshotReadLimits();

struct Decoded {
    std::optional<GameSnapshot> snapshot;
    std::string error;  // what is wrong with the data, for one log line
};

// Reads a snapshot from untrusted bytes. Only the types above are accepted and built, and the
// record must be sound: at most kMaxFileBytes, a board of 6, 8 or 10 whose cells are Role values,
// pieces only on playable cells, counters that match the board, history cells on the board and
// sides that are sides, at most kMaxHistoryEntries moves and captured pieces, a clock that is a
// finite number of seconds, move counters from 0 to kMaxMoveCounter.
Decoded Decode(std::span<const std::uint8_t> bytes);

}  // namespace draughts::snapshotformat
