/*
 * Pins the bytes the encoder writes. Two tests build the expected stream by hand, field by field,
 * and compare it with the encoded snapshot; both start from the same root record builder, so a
 * change to the root's layout shows in each. The third encodes a short game, reads it back and
 * counts its empty arrays. Order is everything in the hand-built streams: an object's id, its
 * member names, their types and their values must follow one another exactly as the format lays
 * them down.
 */
#include <gtest/gtest.h>

#include "SnapshotTestSupport.h"
#include "engine/nrbf/NrbfTestSupport.h"
#include "engine/nrbf/Reader.h"
#include "saves/SnapshotFormat.h"

namespace {

using draughts::CheckersLogic;
using draughts::Role;
using nrbftest::Bytes;
using snapshottest::GameSnapshot;

const std::string kLib = "Draughts, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kLogic = "Assets.Script.CheckersLogic";
const std::string kRole = "Assets.Script.CheckersLogic+Role";
const std::string kMove = "Assets.Script.HistoryMove";
const std::string kKilled = "Assets.Script.HistoryMove+KilledPiece";
const std::string kPosition = "Assets.Script.Position";

// The element is named together with its library inside double brackets, so this text serves both
// as a list's class name and as the declared type of a member holding one.
std::string ListOf(const std::string& element) {
    return "System.Collections.Generic.List`1[[" + element + ", " + kLib + "]]";
}

// Object ids start here: the root is 1, the library 2 and the inline gameMode takes 3, which
// leaves 4 for the logic. The level is written as 0, so a snapshot compared with this must keep
// that value.
Bytes RootRecord(int mode, float time, bool withLogic, int moveRed, int moveBlack) {
    Bytes b;
    b.U8(5).I32(1).Str("GameProgressUtils+GameSnapshot").I32(6);
    b.Str("gameMode").Str("level").Str("gameTime").Str("logic").Str("moveRed").Str("moveBlack");
    // Six type kinds come first, then the details of each in the same order. A class (4) is
    // followed by its name and library id, a primitive (0) by a single type byte.
    b.U8(4).U8(0).U8(0).U8(4).U8(0).U8(0);
    b.Str("GameModeType").I32(2).U8(8).U8(11).Str(kLogic).I32(2).U8(8).U8(8);
    b.I32(2);
    // gameMode inline, id -3: the first enum value of the stream, so a full record.
    b.U8(5).I32(-3).Str("GameModeType").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(mode);
    b.I32(0).F32(time);
    if (withLogic) {
        b.Reference(4);
    } else {
        // Without a logic the member keeps its declared type above and only its value becomes a
        // null record.
        b.U8(10);
    }
    b.I32(moveRed).I32(moveBlack);
    return b;
}

// A 6 x 6 game after RED's man jumped from (1, 3) over the BLACK man on (2, 4) to (3, 5) and was
// crowned, written record by record with the ids the format's reference serializer gives them.
TEST(SnapshotLayout, WritesTheRecordsIdsAndReferencesOfTheFormat) {
    auto logic = std::make_shared<CheckersLogic>(6, draughts::RuleSet{});
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            logic->SetPieceAt(x, y, Role::NONE);
        }
    }
    logic->SetPieceAt(0, 0, Role::RED);
    logic->SetPieceAt(2, 0, Role::RED);
    logic->SetPieceAt(3, 5, Role::KING_RED);
    logic->SetPieceAt(1, 5, Role::BLACK);
    logic->SetPieceAt(4, 4, Role::BLACK);
    logic->SetPieceAt(5, 5, Role::BLACK);
    // The counters agree with the pieces placed above, three a side, the crowned RED piece
    // included.
    logic->redCount = 3;
    logic->blackCount = 3;
    draughts::HistoryMove jump;
    jump.Side = Role::RED;
    jump.from = {1, 3};
    jump.to = {3, 5};
    jump.killedPieces.push_back({{2, 4}, Role::BLACK});
    jump.turnedKingAfterMove = true;
    // The jump is recorded, not played: the board above already shows its outcome, with (1, 3) and
    // (2, 4) empty and the king on (3, 5).
    logic->histories->push_back(jump);
    GameSnapshot snapshot;
    snapshot.gameMode = draughts::GameModeType::MEDIUM;
    snapshot.gameTime = 83.5f;
    snapshot.logic = logic;
    snapshot.moveRed = 5;
    snapshot.moveBlack = 5;

    Bytes expected;
    expected.Header().Library(2, kLib).Append(RootRecord(1, 83.5f, true, 5, 5));
    // 4: the logic; Board -> 5, histories -> 6.
    expected.U8(5).I32(4).Str(kLogic).I32(11);
    for (const char* name :
         {"boardSize", "captureBackward", "flyingKing", "flyingKingStopAfterCapture",
          "kingCapturePriority", "captureMandatory", "captureMandatoryMaxMen", "Board", "redCount",
          "blackCount", "histories"}) {
        expected.Str(name);
    }
    // Eleven kinds, one for each name above. The histories list is a system class (3), whose
    // details are a name without a library id, so the 2 that follows its name belongs to the
    // logic's own record.
    expected.U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(4).U8(0).U8(0).U8(3);
    expected.U8(8).U8(1).U8(1).U8(1).U8(1).U8(1).U8(1).Str(kRole + "[,]").I32(2).U8(8).U8(8);
    expected.Str(ListOf(kMove)).I32(2);
    // The board size, then the six default rule flags in the order of their names.
    expected.I32(6).U8(1).U8(1).U8(0).U8(1).U8(1).U8(0);
    expected.Reference(5).I32(3).I32(3).Reference(6);
    // 5: the board, rectangular 6 x 6 of Role, cells [0,0], [0,1], ... inline as -7 ... -42.
    expected.U8(7).I32(5).U8(2).I32(2).I32(6).I32(6).U8(4).Str(kRole).I32(2);
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            // Ids run on row by row: (0, 1) gets -8, (1, 0) gets -13 and (5, 5) gets -42, so the
            // next free id is 43.
            const int id = -7 - (x * 6 + y);
            const int role = static_cast<int>(logic->PieceAt(x, y));
            if (id == -7) {
                // Only the first Role spells out its layout; the later ones, the move's Side and
                // the captured role included, point back to -7 and add just their value.
                expected.U8(5).I32(id).Str(kRole).I32(1).Str("value__").U8(0).U8(8).I32(2);
            } else {
                expected.U8(1).I32(id).I32(-7);
            }
            expected.I32(role);
        }
    }
    // 6: the histories list, a system class; its items array is 43, of capacity 4.
    expected.U8(4).I32(6).Str(ListOf(kMove)).I32(3).Str("_items").Str("_size").Str("_version");
    expected.U8(4).U8(0).U8(0).Str(kMove + "[]").I32(2).U8(8).U8(8);
    expected.Reference(43).I32(1).I32(1);
    expected.U8(7).I32(43).U8(0).I32(1).I32(4).U8(4).Str(kMove).I32(2);
    // One reference and a run of three nulls fill the four slots of the array, though the list's
    // size is 1.
    expected.Reference(44).U8(13).U8(3);
    // 44: the move; Side inline as -45, from -> 46, to -> 47, killedPieces -> 48.
    expected.U8(5).I32(44).Str(kMove).I32(5).Str("Side").Str("from").Str("to");
    expected.Str("killedPieces").Str("turnedKingAfterMove").U8(4).U8(4).U8(4).U8(3).U8(0);
    expected.Str(kRole).I32(2).Str(kPosition).I32(2).Str(kPosition).I32(2);
    expected.Str(ListOf(kKilled)).U8(1).I32(2);
    expected.U8(1).I32(-45).I32(-7).I32(2);
    expected.Reference(46).Reference(47).Reference(48).U8(1);
    expected.U8(5).I32(46).Str(kPosition).I32(2).Str("x").Str("y").U8(0).U8(0).U8(8).U8(8);
    expected.I32(2).I32(1).I32(3);
    // The second position borrows the layout of 46, as the captured piece's position does further
    // down.
    expected.U8(1).I32(47).I32(46).I32(3).I32(5);
    // 48: the captured pieces, items 49, one KilledPiece 50 at position 51, role inline -52.
    expected.U8(4).I32(48).Str(ListOf(kKilled)).I32(3).Str("_items").Str("_size").Str("_version");
    expected.U8(4).U8(0).U8(0).Str(kKilled + "[]").I32(2).U8(8).U8(8);
    expected.Reference(49).I32(1).I32(1);
    expected.U8(7).I32(49).U8(0).I32(1).I32(4).U8(4).Str(kKilled).I32(2);
    expected.Reference(50).U8(13).U8(3);
    expected.U8(5).I32(50).Str(kKilled).I32(2).Str("position").Str("role").U8(4).U8(4);
    expected.Str(kPosition).I32(2).Str(kRole).I32(2).I32(2);
    expected.Reference(51).U8(1).I32(-52).I32(-7).I32(1);
    expected.U8(1).I32(51).I32(46).I32(2).I32(4);
    expected.End();

    const auto bytes = snapshottest::EncodeOrFail(snapshot);
    // The size is pinned apart from the comparison, so a change in the helpers that build the
    // expected stream is noticed even if the encoder changes the same way.
    EXPECT_EQ(expected.data.size(), 2433u);
    EXPECT_EQ(bytes, expected.data) << "written:\n"
                                    << nrbftest::Hex(bytes) << "\nexpected:\n"
                                    << nrbftest::Hex(expected.data);
}

// With no logic, nothing refers to a further object, so the root is the only one. The fields left
// unset, level and moveBlack, must come out as 0.
TEST(SnapshotLayout, ARecordWithoutAPositionIsHeaderLibraryRootAndEnd) {
    GameSnapshot snapshot;
    snapshot.gameMode = draughts::GameModeType::EXPERT;
    snapshot.gameTime = 2.0f;
    snapshot.moveRed = 1;
    Bytes expected;
    expected.Header().Library(2, kLib).Append(RootRecord(3, 2.0f, false, 1, 0)).End();
    EXPECT_EQ(expected.data.size(), 295u);
    EXPECT_EQ(snapshottest::EncodeOrFail(snapshot), expected.data);
}

// Lists that never held anything share one empty array, as the core library's lists do.
TEST(SnapshotLayout, NonCapturingMovesShareOneEmptyArray) {
    GameSnapshot snapshot;
    snapshot.logic = std::make_shared<CheckersLogic>(8, draughts::RuleSet{});
    // Two plain steps, one a side, give two history entries whose lists of captured pieces are
    // both empty.
    snapshot.logic->MakeMoveSeq({draughts::CheckersMove(2, 2, 3, 3)});
    snapshot.logic->MakeMoveSeq({draughts::CheckersMove(3, 5, 2, 4)});
    const auto read = engine::nrbf::Read(snapshottest::EncodeOrFail(snapshot));
    ASSERT_TRUE(read) << read.error;
    std::vector<engine::nrbf::ObjectRef> emptyArrays;
    for (std::uint32_t i = 0; i < read.message->size(); ++i) {
        const auto* array = std::get_if<engine::nrbf::ArrayObject>(&(*read.message)[{i}]);
        // The board and the history's own items array hold elements, so they are not counted. Were
        // each move's list to write its own array, the count would be 2.
        if (array != nullptr && array->items.empty()) {
            emptyArrays.push_back({i});
        }
    }
    EXPECT_EQ(emptyArrays.size(), 1u);
}

}  // namespace
