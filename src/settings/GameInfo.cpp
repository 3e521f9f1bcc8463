/*
 * Moves the player's settings between the fields of GameInfo and the preference store, one key per
 * field. Loading goes through a Reader, which replaces values it cannot use, logs them and
 * remembers that it did, so that LoadData can ask for a copy of the old file before the next save.
 * Saving writes each field as decimal text and commits once. KeepSkinsApart is a separate step
 * after loading, since it needs the number of piece pictures.
 */
#include "settings/GameInfo.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "engine/base/Log.h"
#include "engine/services/PreferenceStore.h"

namespace draughts {

namespace {

// These names are the keys in the saved preferences. If one is changed, the value saved under the
// old name is no longer found and the default takes its place.
constexpr std::string_view kPlayAs = "kPlayAs";
constexpr std::string_view kBoardSize = "kBoardSize";
constexpr std::string_view kRule = "kRule";
constexpr std::string_view kCaptureType = "kCaptureType";
constexpr std::string_view kKingType = "kKingType";
constexpr std::string_view kSkinId = "kSkinId";
constexpr std::string_view kShowHint = "kShowHint";
constexpr std::string_view kMenCap = "kMenCap";
constexpr std::string_view kKingPriority = "kKingPriority";
constexpr std::string_view kSkinBoard = "kSkinBoard";
constexpr std::string_view kSkinPlayer = "kSkinPlayer";
constexpr std::string_view kSkinOpponent = "kSkinOpponent";
constexpr std::string_view kBestTimeEasy = "kBestTimeEasy";
constexpr std::string_view kBestTimeMedium = "kBestTimeMedium";
constexpr std::string_view kBestTimeHard = "kBestTimeHard";
constexpr std::string_view kBestTimeExpert = "kBestTimeExpert";
constexpr std::string_view kBestTimeMaster = "kBestTimeMaster";

// A decimal 32-bit signed integer, optionally signed and surrounded by blanks; nothing else.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // Cuts the blanks off both ends: for " 42 " first is 1 and the last non-blank is at 2, so 2 -
    // 1 + 1 = 2 characters remain.
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand. What
    // follows must not be a minus, or "+-5" would be read as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fit and use up the whole text: 2147483648 sets the error, and "12a" stops
    // before its end.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads values from a store without changing it. One replaced value is enough to set dropped_,
// which then stays set for the life of the reader.
class Reader {
public:
    explicit Reader(const engine::PreferenceStore& store) : store_(store) {}

    // A value as the game writes it (decimal text) or as a JSON integer.
    std::int32_t Int(std::string_view key, std::int32_t defaultValue) {
        const auto found = store_.Values().find(key);
        // A missing key is normal, as on a first run: it gives the default with no warning and
        // does not count as dropped.
        if (found == store_.Values().end()) {
            return defaultValue;
        }
        if (const auto* integer = std::get_if<std::int32_t>(&found->second)) {
            return *integer;
        }
        const std::string& text = std::get<std::string>(found->second);
        if (const auto value = ParseDecimal(text)) {
            return *value;
        }
        Drop(key, "\"" + text + "\", which is not a decimal whole number", defaultValue);
        return defaultValue;
    }

    // A negative index becomes 0, not the default, and counts as dropped. The upper end is not
    // tested here, because the number of pictures is not known at this point.
    std::int32_t SkinIndex(std::string_view key, std::int32_t defaultValue) {
        const std::int32_t value = Int(key, defaultValue);
        if (value < 0) {
            Drop(key, "the skin index " + std::to_string(value), 0);
            return 0;
        }
        return value;
    }

    // Enums are stored as their numbers, so renumbering an enumerator changes the meaning of
    // settings already saved.
    template <class Enum>
    Enum EnumValue(std::string_view key, Enum defaultValue) {
        return static_cast<Enum>(Int(key, static_cast<std::int32_t>(defaultValue)));
    }

    // Whether a value of the file was not taken as it is.
    bool droppedAny() const { return dropped_; }

private:
    void Drop(std::string_view key, const std::string& held, std::int32_t used) {
        engine::Log::Warning("setting " + std::string(key) + " holds " + held + "; using " +
                             std::to_string(used));
        dropped_ = true;
    }

    // Held by reference, so the store must outlive the reader.
    const engine::PreferenceStore& store_;
    bool dropped_ = false;
};

// Stores the number as text, the form that Reader::Int turns back with ParseDecimal.
void Write(engine::PreferenceStore& store, std::string_view key, std::int32_t value) {
    store.SetString(key, std::to_string(value));
}

template <class Enum>
void WriteEnum(engine::PreferenceStore& store, std::string_view key, Enum value) {
    Write(store, key, static_cast<std::int32_t>(value));
}

}  // namespace

void GameInfo::LoadData() {
    LoadData(engine::Preferences());
}

void GameInfo::LoadData(engine::PreferenceStore& store) {
    // A fresh object supplies the defaults, so a missing key resets its field and does not leave
    // the value it had before the load.
    const GameInfo defaults;
    Reader read(store);
    CurrentPlayAsType = read.EnumValue(kPlayAs, defaults.CurrentPlayAsType);
    CurrentBoardSize = read.EnumValue(kBoardSize, defaults.CurrentBoardSize);
    CurrentRule = read.EnumValue(kRule, defaults.CurrentRule);
    CurrentCaptureType = read.EnumValue(kCaptureType, defaults.CurrentCaptureType);
    CurrentKingType = read.EnumValue(kKingType, defaults.CurrentKingType);
    SkinId = read.SkinIndex(kSkinId, defaults.SkinId);
    ShowHint = read.Int(kShowHint, defaults.ShowHint);
    MenCanCaptureBackward = read.Int(kMenCap, defaults.MenCanCaptureBackward);
    KingPriority = read.Int(kKingPriority, defaults.KingPriority);
    SkinBoard = read.SkinIndex(kSkinBoard, defaults.SkinBoard);
    SkinPlayer = read.SkinIndex(kSkinPlayer, defaults.SkinPlayer);
    SkinOpponent = read.SkinIndex(kSkinOpponent, defaults.SkinOpponent);
    BestTimeEasy = read.Int(kBestTimeEasy, defaults.BestTimeEasy);
    BestTimeMedium = read.Int(kBestTimeMedium, defaults.BestTimeMedium);
    BestTimeHard = read.Int(kBestTimeHard, defaults.BestTimeHard);
    BestTimeExpert = read.Int(kBestTimeExpert, defaults.BestTimeExpert);
    BestTimeMaster = read.Int(kBestTimeMaster, defaults.BestTimeMaster);
    if (read.droppedAny()) {
        // The next save writes the defaults in their place: the file as it was is kept first.
        store.KeepCopyBeforeNextCommit();
    }
}

// Brings both piece skins into the range of the loaded pictures and then makes them differ by
// moving the opponent's. With no pictures there is no last index, so clamping is skipped, but
// equal skins are still separated. The result stays in memory until SaveData is called.
void GameInfo::KeepSkinsApart(std::size_t skins) {
    if (skins > 0) {
        const auto last = static_cast<std::int32_t>(skins - 1);
        SkinPlayer = std::clamp(SkinPlayer, 0, last);
        SkinOpponent = std::clamp(SkinOpponent, 0, last);
    }
    // Tested after clamping, because clamping can make two different skins equal: with 4 pictures,
    // player 3 and opponent 6 both end at 3.
    if (SkinOpponent == SkinPlayer) {
        // Takes the next skin and wraps at the end: with 4 skins, 3 moves to (3 + 1) % 4 = 0. With
        // one skin or none there is nothing to wrap around, so the opponent gets 1 if the player
        // has 0, else 0. With a single picture that 1 lies past the end, and the lookup in
        // GameController clamps it back to the only picture.
        const std::int32_t moved = skins > 1 ? (SkinPlayer + 1) % static_cast<std::int32_t>(skins)
                                             : (SkinPlayer == 0 ? 1 : 0);
        engine::Log::Warning("settings give both sides skin " + std::to_string(SkinPlayer) +
                             "; the opponent wears skin " + std::to_string(moved));
        SkinOpponent = moved;
    }
}

bool GameInfo::SaveData() const {
    return SaveData(engine::Preferences());
}

// Writes each field whether it changed or not, under the same key that LoadData reads. A new
// setting therefore needs a key and a line in both methods.
bool GameInfo::SaveData(engine::PreferenceStore& store) const {
    WriteEnum(store, kPlayAs, CurrentPlayAsType);
    WriteEnum(store, kBoardSize, CurrentBoardSize);
    WriteEnum(store, kRule, CurrentRule);
    WriteEnum(store, kCaptureType, CurrentCaptureType);
    WriteEnum(store, kKingType, CurrentKingType);
    Write(store, kSkinId, SkinId);
    Write(store, kShowHint, ShowHint);
    Write(store, kMenCap, MenCanCaptureBackward);
    Write(store, kKingPriority, KingPriority);
    Write(store, kSkinBoard, SkinBoard);
    Write(store, kSkinPlayer, SkinPlayer);
    Write(store, kSkinOpponent, SkinOpponent);
    Write(store, kBestTimeEasy, BestTimeEasy);
    Write(store, kBestTimeMedium, BestTimeMedium);
    Write(store, kBestTimeHard, BestTimeHard);
    Write(store, kBestTimeExpert, BestTimeExpert);
    Write(store, kBestTimeMaster, BestTimeMaster);
    // One commit after the last field, and its result is the only failure reported.
    return store.Commit();
}

}  // namespace draughts
