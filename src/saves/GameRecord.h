#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "rules/CheckersLogic.h"
#include "rules/PdnRules.h"
#include "saves/GameMode.h"

namespace draughts {

// The PDN record of a game of the game screen: the whole history of `logic` in notation, with
// the event and the names the mode gives (the player and "Computer (HARD)", or "Player 1" on the
// RED side and "Player 2"), the result, the date ("YYYY.MM.DD") and the board and rule tags.
// `sideToMove` is the side to move in `logic`.
std::string GameRecordText(const CheckersLogic& logic, Role sideToMove, GameModeType mode,
                           PdnOutcome outcome, const std::string& date);

// Today's local date as PDN writes dates, "2026.12.25".
std::string PdnDateToday();

// The file of finished games in the data directory: DATA/games.pdn.
std::filesystem::path GameRecordPath(const std::string& dataPath);

// Appends `record` to the file at `path`, reading only the file's end, whatever its size: the
// file is the old one or the old one with the record. While the record goes in, a marker beside
// the file ("games.pdn.append") holds the file's size before it and the record's length and
// hash, so that an append cut off by a crash or a power cut is found and taken back by
// MendGameRecords, nothing before it touched. An old file whose end is binary data, or whose last
// game does not read as PDN, or that is no regular file, is moved aside as games.pdn.damaged
// (games.pdn.damaged.1, ... after the newest copy; never over anything; the five newest kept),
// logged, and a new file begins with the record. False, with a log line, when the record could
// not be written; the old file is then as it was.
bool AppendGameRecord(const std::filesystem::path& path, const std::string& record);

// Takes back what an interrupted append left at the end of the file at `path` (see
// AppendGameRecord) and removes the leftovers of interrupted writes beside it. Run at start, and
// by every append first. False, with a log line, when an interrupted append could not be undone.
bool MendGameRecords(const std::filesystem::path& path);

// The marker's text for appending `text` to a file of `size` bytes.
std::string AppendMarkerText(std::uint64_t size, std::string_view text);

}  // namespace draughts
