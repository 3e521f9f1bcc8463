#pragma once

// The type names of the snapshot's record graph. Internal to SnapshotEncode.cpp and
// SnapshotDecode.cpp.

#include <string>
#include <string_view>

namespace draughts::snapshotformat::names {

inline constexpr std::string_view kSnapshot = "GameProgressUtils+GameSnapshot";
inline constexpr std::string_view kGameMode = "GameModeType";
inline constexpr std::string_view kLogic = "Assets.Script.CheckersLogic";
inline constexpr std::string_view kRole = "Assets.Script.CheckersLogic+Role";
inline constexpr std::string_view kBoard = "Assets.Script.CheckersLogic+Role[,]";
inline constexpr std::string_view kHistoryMove = "Assets.Script.HistoryMove";
inline constexpr std::string_view kKilledPiece = "Assets.Script.HistoryMove+KilledPiece";
inline constexpr std::string_view kPosition = "Assets.Script.Position";
// The one member of an enum's value record.
inline constexpr std::string_view kEnumValue = "value__";

inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kListSuffix = "]]";

// The core library's generic list of `element`, an element type of library `library`.
inline std::string ListOf(std::string_view element, std::string_view library) {
    std::string name(kListPrefix);
    name.append(element).append(", ").append(library).append(kListSuffix);
    return name;
}

inline std::string ArrayOf(std::string_view element) {
    return std::string(element) + "[]";
}

}  // namespace draughts::snapshotformat::names
