#pragma once

// Snapshot files built to make a reader spend far more memory than their size, as a hostile file
// would, and the largest files the game itself writes. Built in the tests: none is checked in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nrbf/NrbfTestSupport.h"
#include "game/GameProgressUtils.h"

namespace snapshottest {

enum class Hostile {
    // One class whose name takes nearly the whole file, reused by a thousand ClassWithId records.
    LongName,
    // One class with a name as long as a reader accepts, reused by ClassWithId records to the end.
    ManyInstances,
    // A class of a thousand one-byte members, reused by ClassWithId records to the end.
    WideClass,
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
        case Hostile::WideClass: {
            const int members = 1000;
            b.U8(5).I32(1).Str("Wide").I32(members);
            for (int i = 0; i < members; ++i) {
                b.Str("m");
            }
            for (int i = 0; i < members; ++i) {
                b.U8(0);
            }
            for (int i = 0; i < members; ++i) {
                b.U8(1);  // Boolean
            }
            b.I32(2);
            for (int i = 0; i < members; ++i) {
                b.U8(1);
            }
            while (b.data.size() + 9 + members + end <= size) {
                b.U8(1).I32(id++).I32(1);
                for (int i = 0; i < members; ++i) {
                    b.U8(0);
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

}  // namespace snapshottest
