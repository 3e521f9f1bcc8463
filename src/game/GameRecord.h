#pragma once

#include <filesystem>
#include <string>

#include "rules/CheckersLogic.h"
#include "rules/PdnRules.h"
#include "settings/GameTypes.h"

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

// Appends `record` to the file at `path`, atomically: the file is the old one or the old one with
// the record, never a part. An old file that cannot be read or does not read as PDN games is kept
// beside it as games.pdn.damaged (games.pdn.damaged.1, ... when taken), logged, and a new file
// begins with the record. False, with a log line, when nothing could be written; the old file
// is then as it was.
bool AppendGameRecord(const std::filesystem::path& path, const std::string& record);

}  // namespace draughts
