/*
 * Produces the PDN text of a game and adds it to the one file that collects such games.
 * GameRecordText turns the move history into text, and AppendGameRecord adds that text without
 * looking inside it. Appending rewrites the whole file: the old content is read and checked,
 * joined with the new record in memory and written out in one atomic step. Old content that fails
 * the check is renamed out of the way first, so that later games can still be recorded.
 */
#include "game/GameRecord.h"

#include <ctime>
#include <system_error>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "rules/GameNotation.h"
#include "rules/Pdn.h"
#include "settings/GameModeNames.h"

namespace draughts {
namespace {

// Past this size the file is not read whole: it is kept as it is and a new one begins.
constexpr std::size_t kMaxRecordFileBytes = 64U * 1024U * 1024U;

PdnHeader HeaderFor(GameModeType mode, const std::string& date) {
    if (mode == GameModeType::TWOPLAYER) {
        return {"Two players", date, "Player 1", "Player 2"};
    }
    const std::string level(GameModeName(mode));
    return {"Against the computer (" + level + ")", date, "Player", "Computer (" + level + ")"};
}

// Where a damaged file is kept: the first free name of games.pdn.damaged, .damaged.1, ...
std::filesystem::path DamagedName(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path candidate = path.string() + ".damaged";
    // With .damaged and .damaged.1 taken, the second pass sets .damaged.2 and the loop ends there.
    for (int i = 1; std::filesystem::exists(candidate, ec) && i < 1000; ++i) {
        candidate = path.string() + ".damaged." + std::to_string(i);
    }
    return candidate;
}

// Why the old file cannot take another record, or nothing when it can.
std::optional<std::string> Damage(const std::string& text) {
    if (text.find('\0') != std::string::npos) {
        return "it holds binary data";
    }
    // The first game with a read error condemns the whole file, and its line number goes into the
    // logged reason.
    for (const PdnGame& game : ReadPdn(text)) {
        if (game.readError) {
            return "game at line " + std::to_string(game.line) + ": " + *game.readError;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string GameRecordText(const CheckersLogic& logic, Role sideToMove, GameModeType mode,
                           PdnOutcome outcome, const std::string& date) {
    const NotatedGame notated = NotateGame(logic, sideToMove);
    // A notation problem is only logged; the record is still made from what NotateGame returned.
    if (!notated.problem.empty()) {
        engine::Log::Warning("game record: " + notated.problem);
    }
    PdnGame record = MakePdnRecord(notated, outcome, HeaderFor(mode, date));
    return WritePdnRecord(record, notated);
}

std::string PdnDateToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return "????.??.??";
    }
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", &local);
    return text;
}

std::filesystem::path GameRecordPath(const std::string& dataPath) {
    return std::filesystem::path(dataPath) / "games.pdn";
}

bool AppendGameRecord(const std::filesystem::path& path, const std::string& record) {
    std::error_code ec;
    std::string old;
    if (std::filesystem::exists(path, ec)) {
        std::string error;
        std::optional<std::string> reason;
        if (auto text = engine::ReadFileText(path, kMaxRecordFileBytes, &error)) {
            old = std::move(*text);
            reason = Damage(old);
        } else {
            reason = error;
        }
        // A failed read and damaged content are handled alike: rename first, and give up if that
        // fails, since writing on would replace the only copy.
        if (reason) {
            const std::filesystem::path kept = DamagedName(path);
            std::filesystem::rename(path, kept, ec);
            if (ec) {
                engine::Log::Error("game record not written: " + path.string() +
                                   " cannot be read (" + *reason + ") nor kept aside (" +
                                   ec.message() + ")");
                return false;
            }
            engine::Log::Warning(path.string() + " cannot take another game (" + *reason +
                                 "): kept as " + kept.string() + ", a new file begins");
            // Text that was read but found damaged is still in old and would otherwise be written
            // into the new file.
            old.clear();
        }
    }
    // Keeps the new record from starting on the last line of a file that ends without a line
    // break.
    if (!old.empty() && old.back() != '\n') {
        old += '\n';
    }
    const auto written = engine::WriteFileAtomically(path, old + record);
    if (!written) {
        engine::Log::Error("game record not written: " + written.error);
        return false;
    }
    return true;
}

}  // namespace draughts
