#pragma once

// Snapshot files built to make a reader spend far more memory than their size, as a hostile file
// would, and the largest files the game itself writes. Built in the tests: none is checked in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nrbf/NrbfTestSupport.h"
#include "saves/GameProgressUtils.h"
#include "saves/SnapshotFormat.h"

namespace snapshottest {

enum class Hostile {
    // One class whose name takes nearly the whole file, reused by a thousand ClassWithId records.
    LongName,
    // One class with a name as long as a reader accepts, reused by ClassWithId records to the end.
    ManyInstances,
    // A class of a thousand one-byte members, reused by ClassWithId records to the end.
    WideClass,
    // The same with a thousand Decimal members, each an empty text.
    DecimalClass,
    // The same with a thousand object members, each null.
    ObjectMembers,
    // Arrays of nulls, a few bytes each for as many items as a reader accepts.
    NullRuns,
};

inline const char* NameOf(Hostile kind) {
    switch (kind) {
        case Hostile::LongName:
            return "a long name";
        case Hostile::ManyInstances:
            return "many instances";
        case Hostile::WideClass:
            return "a wide class";
        case Hostile::DecimalClass:
            return "a class of decimals";
        case Hostile::ObjectMembers:
            return "a class of object members";
        default:
            return "runs of nulls";
    }
}

// A well-formed message of about `size` bytes (never more) of the given kind.
inline std::vector<std::uint8_t> HostileFile(Hostile kind, std::size_t size) {
    nrbftest::Bytes b;
    b.Header().Library(2, "Lib");
    const std::size_t end = 1;  // MessageEnd
    std::int32_t id = 3;
    switch (kind) {
        case Hostile::LongName: {
            const std::size_t records = 1000;
            const std::size_t name = size - b.data.size() - 20 - records * 9 - end;
            b.U8(5).I32(1).Str(std::string(name, 'N')).I32(0).I32(2);
            for (std::size_t i = 0; i < records; ++i) {
                b.U8(1).I32(id++).I32(1);
            }
            break;
        }
        case Hostile::ManyInstances:
            b.U8(5).I32(1).Str(std::string(500, 'N')).I32(0).I32(2);
            while (b.data.size() + 9 + end <= size) {
                b.U8(1).I32(id++).I32(1);
            }
            break;
        case Hostile::WideClass:
        case Hostile::DecimalClass:
        case Hostile::ObjectMembers: {
            const int members = 1000;
            // Each value takes one byte: a Boolean, an empty Decimal's length, an ObjectNull.
            const int binaryType = kind == Hostile::ObjectMembers ? 2 : 0;
            const int value = kind == Hostile::WideClass      ? 1
                              : kind == Hostile::DecimalClass ? 0
                                                              : 10;
            b.U8(5).I32(1).Str("Wide").I32(members);
            for (int i = 0; i < members; ++i) {
                b.Str("m");
            }
            for (int i = 0; i < members; ++i) {
                b.U8(binaryType);
            }
            if (binaryType == 0) {
                for (int i = 0; i < members; ++i) {
                    b.U8(kind == Hostile::WideClass ? 1 : 5);  // Boolean or Decimal
                }
            }
            b.I32(2);
            for (int i = 0; i < members; ++i) {
                b.U8(value);
            }
            while (b.data.size() + 9 + members + end <= size) {
                b.U8(1).I32(id++).I32(1);
                for (int i = 0; i < members; ++i) {
                    b.U8(value);
                }
            }
            break;
        }
        case Hostile::NullRuns:
            b.U8(5).I32(1).Str("Root").I32(0).I32(2);
            // 2^16 items each: two arrays reach the items a snapshot reader takes in all.
            while (b.data.size() + 14 + end <= size && id < 5) {
                b.U8(16).I32(id++).I32(1 << 16).U8(14).I32(1 << 16);
            }
            break;
    }
    b.End();
    return b.data;
}

// A game of `moves` history moves on 10 x 10, each capturing `captures` pieces: as long as games
// get and longer. Its positions are on the board and its sides take turns; nothing else in a
// history is checked when a file is read.
inline draughts::GameProgressUtils::GameSnapshot LongGame(int moves, int captures) {
    using draughts::Role;
    draughts::GameProgressUtils::GameSnapshot snapshot;
    snapshot.gameMode = draughts::GameModeType::EXPERT;
    snapshot.logic = std::make_shared<draughts::CheckersLogic>(10, draughts::RuleSet{});
    for (int i = 0; i < moves; ++i) {
        draughts::HistoryMove move;
        move.Side = i % 2 == 0 ? Role::RED : Role::BLACK;
        move.from = {i % 10, (i / 10) % 10};
        move.to = {(i + 3) % 10, (i / 7) % 10};
        for (int k = 0; k < captures; ++k) {
            move.killedPieces.emplace_back(draughts::Position{k % 10, (k + i) % 10},
                                           k % 2 == 0 ? Role::BLACK : Role::KING_RED);
        }
        move.turnedKingAfterMove = i % 5 == 0;
        snapshot.logic->histories->push_back(std::move(move));
    }
    snapshot.moveRed = (moves + 1) / 2;
    snapshot.moveBlack = moves / 2;
    snapshot.gameTime = 3600.0F;
    return snapshot;
}

// A sound snapshot of an empty 8 x 8 board with `moves` quiet history moves, written as tightly
// as the format lets another writer: each move an inline ClassWithId whose side is a plain Int32,
// its squares references to one shared Position, its captures a reference to one shared empty
// list; an array of references at the end pays for the objects followed more than once. About 36
// bytes a move, a third of what the game writes.
inline std::vector<std::uint8_t> CompactHistory(int moves) {
    namespace names = draughts::snapshotformat;
    const std::string lib = names::kLibraryName;
    const std::string history = "Assets.Script.HistoryMove";
    const std::string killed = "Assets.Script.HistoryMove+KilledPiece";
    auto listOf = [&](const std::string& element) {
        return "System.Collections.Generic.List`1[[" + element + ", " + lib + "]]";
    };
    enum : std::int32_t {
        kRoot = 1,
        kLibrary,
        kMode,
        kLogic,
        kBoard,
        kList,
        kItems,
        kPosition,
        kKilledList,
        kKilledItems,
        kPadding,
        kFirstMove
    };
    nrbftest::Bytes b;
    b.Header(kRoot).Library(kLibrary, lib);
    b.U8(5).I32(kRoot).Str("GameProgressUtils+GameSnapshot").I32(6);
    for (const char* name : {"gameMode", "level", "gameTime", "logic", "moveRed", "moveBlack"}) {
        b.Str(name);
    }
    b.U8(4).U8(0).U8(0).U8(4).U8(0).U8(0);
    b.Str("GameModeType").I32(kLibrary).U8(8).U8(11).Str("Assets.Script.CheckersLogic");
    b.I32(kLibrary).U8(8).U8(8).I32(kLibrary);
    b.U8(5).I32(kMode).Str("GameModeType").I32(1).Str("value__").U8(0).U8(8).I32(kLibrary).I32(0);
    b.I32(0).F32(1.0F).Reference(kLogic).I32(0).I32(0);

    b.U8(5).I32(kLogic).Str("Assets.Script.CheckersLogic").I32(11);
    for (const char* name :
         {"boardSize", "captureBackward", "flyingKing", "flyingKingStopAfterCapture",
          "kingCapturePriority", "captureMandatory", "captureMandatoryMaxMen", "Board", "redCount",
          "blackCount", "histories"}) {
        b.Str(name);
    }
    b.U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(4).U8(0).U8(0).U8(3);
    b.U8(8).U8(1).U8(1).U8(1).U8(1).U8(1).U8(1).Str("Assets.Script.CheckersLogic+Role[,]");
    b.I32(kLibrary).U8(8).U8(8).Str(listOf(history)).I32(kLibrary);
    b.I32(8).U8(1).U8(1).U8(0).U8(1).U8(1).U8(0).Reference(kBoard).I32(0).I32(0).Reference(kList);

    b.U8(7).I32(kBoard).U8(2).I32(2).I32(8).I32(8).U8(4);
    b.Str("Assets.Script.CheckersLogic+Role").I32(kLibrary);
    for (int cell = 0; cell < 64; ++cell) {
        b.U8(8).U8(8).I32(0);  // MemberPrimitiveTyped Int32: NONE
    }
    auto list = [&](std::int32_t id, const std::string& element, std::int32_t items,
                    std::int32_t size) {
        b.U8(4).I32(id).Str(listOf(element)).I32(2).Str("_items").Str("_size").U8(4).U8(0);
        b.Str(element + "[]").I32(kLibrary).U8(8).Reference(items).I32(size);
    };
    list(kList, history, kItems, moves);
    b.U8(16).I32(kItems).I32(moves);
    for (int i = 0; i < moves; ++i) {
        if (i == 0) {
            b.U8(5).I32(kFirstMove).Str(history).I32(5);
            for (const char* name : {"Side", "from", "to", "killedPieces", "turnedKingAfterMove"}) {
                b.Str(name);
            }
            b.U8(4).U8(4).U8(4).U8(3).U8(0);
            b.Str("Assets.Script.CheckersLogic+Role").I32(kLibrary);
            b.Str("Assets.Script.Position").I32(kLibrary).Str("Assets.Script.Position");
            b.I32(kLibrary).Str(listOf(killed)).U8(1).I32(kLibrary);
        } else {
            b.U8(1).I32(kFirstMove + i).I32(kFirstMove);
        }
        b.U8(8).U8(8).I32(i % 2 == 0 ? 2 : 1);  // RED, then BLACK
        b.Reference(kPosition).Reference(kPosition).Reference(kKilledList).U8(0);
    }
    b.U8(5).I32(kPosition).Str("Assets.Script.Position").I32(2).Str("x").Str("y").U8(0).U8(0);
    b.U8(8).U8(8).I32(kLibrary).I32(0).I32(0);
    list(kKilledList, killed, kKilledItems, 0);
    b.U8(16).I32(kKilledItems).I32(0);
    b.U8(16).I32(kPadding).I32(moves);
    for (int i = 0; i < moves; ++i) {
        b.Reference(kPosition);
    }
    b.End();
    return b.data;
}

}  // namespace snapshottest
