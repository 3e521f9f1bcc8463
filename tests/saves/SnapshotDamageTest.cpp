/*
 * Checks that Decode either returns a sound game or refuses with a reason, whatever was done to a
 * file. The tests start from bytes encoded from a played game and damage them in two ways: Edited
 * reads them into a record model, changes it and writes it back, which gives well-formed messages
 * with wrong content, while the last tests cut or alter the raw bytes. The small helpers find
 * records in the message's object table and hand out references to them, so that an edit changes
 * the message in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "SnapshotTestSupport.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "saves/SnapshotFormat.h"

namespace {

using namespace engine::nrbf;
using draughts::snapshotformat::Decode;
using snapshottest::GameSnapshot;

// A real file: a 6 x 6 game of a few moves with at least one capture, refilled with Copy.
const std::vector<std::uint8_t>& RealFile() {
    // Encoded on first use and shared by all later calls. Edited reads it into a new message each
    // time, so one edit cannot leak into the next.
    static const auto bytes = snapshottest::EncodeOrFail(snapshottest::PlayedSnapshot(14, 5, 6));
    return bytes;
}

// The first object of class `name` in the message's table (the file has one at least).
ObjectRef FirstRef(Message& message, std::string_view name) {
    // Goes through the table in index order and skips arrays and other objects that are not class
    // records. A name that is not found throws, so a misspelt name in a test fails loudly and does
    // not leave the message unedited.
    for (std::uint32_t i = 0; i < message.size(); ++i) {
        auto* instance = std::get_if<ClassObject>(&message[ObjectRef{i}]);
        if (instance != nullptr && instance->Name() == name) {
            return ObjectRef{i};
        }
    }
    throw std::logic_error("the real file has no " + std::string(name));
}
ClassObject& First(Message& message, std::string_view name) {
    return std::get<ClassObject>(message[FirstRef(message, name)]);
}
Value& ValueOf(ClassObject& instance, std::string_view name) {
    // The result of the lookup is dereferenced unchecked, so `name` has to be a member of the
    // instance.
    return *instance.FindValue(name);
}
// The member's name and type in the instance's own class description.
MemberInfo& InfoOf(ClassObject& instance, std::string_view name) {
    for (auto& member : instance.EditInfo().members) {
        if (member.name == name) {
            return member;
        }
    }
    throw std::logic_error("no member " + std::string(name));
}
ArrayObject& ArrayAt(Message& message, const Value& value) {
    // Both get calls throw if the value is not an object reference or the object is not an array,
    // so a wrong assumption about the file's layout ends the test with an exception.
    return std::get<ArrayObject>(message[std::get<ObjectRef>(value)]);
}
ClassObject& ClassAt(Message& message, const Value& value) {
    return std::get<ClassObject>(message[std::get<ObjectRef>(value)]);
}
ObjectRef RoleRecord(Message& message, std::int32_t value) {
    // Adds an enum record, a value type with the single Int32 member value__, and returns its
    // reference for use as a cell or a side. The value is not checked, which lets tests build
    // roles that do not exist, such as 9.
    return message.Add(ClassObject{
        "Assets.Script.CheckersLogic+Role",
        "Lib",
        true,
        {{"value__", MemberType::OfPrimitive(PrimitiveType::Int32), Primitive{value}}}});
}

// The real file, changed in its record model and written again: a well-formed message whose
// content is wrong in one way.
std::vector<std::uint8_t> Edited(const std::function<void(Message&)>& edit) {
    auto read = Read(RealFile());
    // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in functions
    // that return void.
    EXPECT_TRUE(read) << read.error;
    edit(*read.message);
    auto written = Write(*read.message);
    EXPECT_TRUE(written) << written.error;
    // A failed write gives no bytes. The test has then already failed, and the refusal that Decode
    // gives for empty input will not carry the reason a case expects.
    return written.bytes.value_or(std::vector<std::uint8_t>{});
}

const char* kLogic = "Assets.Script.CheckersLogic";
const char* kMove = "Assets.Script.HistoryMove";

// Other builds may write positions as inline structs, enums as plain Int32 values, the lists
// without their _version, and another library name: the game read back is the same.
TEST(SnapshotVariants, AcceptsTheLayoutsOtherBuildsMayWrite) {
    // The unchanged file is decoded first, as the game that the variant has to match.
    const auto original = Decode(RealFile());
    ASSERT_TRUE(original.snapshot) << original.error;
    const auto bytes = Edited([](Message& m) {
        for (std::uint32_t i = 0; i < m.size(); ++i) {
            auto* instance = std::get_if<ClassObject>(&m[ObjectRef{i}]);
            if (instance == nullptr) {
                continue;
            }
            if (instance->Name() == "Assets.Script.Position") {
                // Marking the record as a value type is what makes the writer put it inline where
                // it is used, in place of a reference.
                instance->valueType = true;
            }
            if (instance->Library()) {
                instance->EditInfo().library =
                    "Game, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null";
            }
            if (instance->Name().starts_with("System.Collections.Generic.List`1")) {
                // Relies on _version being the last member of each list. The check on the bytes
                // read back below fails if another member was erased. It also has to come before
                // the member loop, which runs up to the new count.
                instance->EraseMember(instance->MemberCount() - 1);  // _version
            }
            for (std::size_t k = 0; k < instance->MemberCount(); ++k) {
                // `Side` belongs to a move and `role` to a captured piece. The board's cells are
                // array items, not members, so they stay enum records and the variant mixes both
                // forms.
                const bool isRole =
                    instance->MemberAt(k).name == "Side" || instance->MemberAt(k).name == "role";
                if (isRole) {
                    const auto& role =
                        std::get<ClassObject>(m[std::get<ObjectRef>(instance->ValueAt(k))]);
                    // The enum record's only member is its Int32 value. The value and the declared
                    // type are changed together, so that the class description still fits what is
                    // stored.
                    instance->ValueAt(k) = Value(role.ValueAt(0));
                    instance->EditInfo().members[k].type =
                        MemberType::OfPrimitive(PrimitiveType::Int32);
                }
            }
        }
    });
    // The variant is written as meant: positions inline, no list with a _version.
    const auto read = Read(bytes);
    ASSERT_TRUE(read);
    int inlinePositions = 0;
    for (std::uint32_t i = 0; i < read.message->size(); ++i) {
        if (const auto* instance = std::get_if<ClassObject>(&(*read.message)[ObjectRef{i}])) {
            // Adds 1 for each position that came back inline. The count has to be above 0 at the
            // end, or the test would pass without having tried an inline position.
            inlinePositions += instance->Name() == "Assets.Script.Position" && instance->valueType;
            EXPECT_FALSE(instance->Find("_version").has_value());
        }
    }
    EXPECT_GT(inlinePositions, 0);
    const auto variant = Decode(bytes);
    ASSERT_TRUE(variant.snapshot) << variant.error;
    std::string why;
    EXPECT_TRUE(snapshottest::SameGame(*original.snapshot, *variant.snapshot, &why)) << why;
}

TEST(SnapshotDamage, RejectsRecordsOfTheWrongShape) {
    // The unedited file has to load, otherwise the refusals below would prove nothing about the
    // edits.
    ASSERT_TRUE(Decode(RealFile()).snapshot);
    struct Case {
        const char* what;
        std::function<void(Message&)> edit;
        // A part of the error text that this edit must produce. Without it a case could pass
        // because some other check refused the file first.
        const char* reason;
    };
    const Case cases[] = {
        {"another root type",
         [](Message& m) {
             First(m, "GameProgressUtils+GameSnapshot").EditInfo().name = "GameSnapshot";
         },
         "where GameProgressUtils+GameSnapshot belongs"},
        {"another position type",
         [](Message& m) {
             First(m, "Assets.Script.Position").EditInfo().name = "Assets.Script.Point";
         },
         "where Assets.Script.Position belongs"},
        {"another enum type",
         [](Message& m) {
             First(m, "GameModeType").EditInfo().name = "Assets.Script.GameModeType";
         },
         "where GameModeType belongs"},
        {"a list of another element type",
         [](Message& m) {
             // The reference is copied out before the logic is changed. The list of captured
             // pieces then takes the place of the last member of the logic, the histories, so the
             // decoder meets a real list with the wrong element type.
             const Value killed = First(m, kMove).Find("killedPieces")->value;
             ClassObject& logic = First(m, kLogic);
             logic.ValueAt(logic.MemberCount() - 1) = killed;
         },
         "no list of Assets.Script.HistoryMove"},
        {"a renamed member", [](Message& m) { InfoOf(First(m, kLogic), "redCount").name = "reds"; },
         "unexpected member reds"},
        {"a missing member",
         [](Message& m) { First(m, "GameProgressUtils+GameSnapshot").EraseMember(1); },
         "0 members level"},
        {"a member of another type",
         [](Message& m) {
             ClassObject& root = First(m, "GameProgressUtils+GameSnapshot");
             // The declared type and the value change together, so the message can still be
             // written and the refusal has to come from the check of the member's type.
             InfoOf(root, "level").type = MemberType::OfPrimitive(PrimitiveType::Single);
             ValueOf(root, "level") = Primitive{0.0f};
         },
         "level is not of its type"},
        {"a board of size 7",
         [](Message& m) {
             // Everything else is made to agree with the size 7: lengths of 7 by 7, 49 cells that
             // are all empty, and both counters at 0. That leaves the size itself as the only
             // thing to refuse.
             auto& logic = First(m, kLogic);
             ValueOf(logic, "boardSize") = Primitive{7};
             auto& board = ArrayAt(m, logic.Find("Board")->value);
             board.lengths = {7, 7};
             board.items.assign(49, Null{});
             for (auto& cell : board.items) {
                 cell = RoleRecord(m, 0);
             }
             ValueOf(logic, "redCount") = Primitive{0};
             ValueOf(logic, "blackCount") = Primitive{0};
         },
         "a board of size 7"},
        {"a board whose lengths are not its size",
         [](Message& m) {
             // 4 x 9 is 36, the same as 6 x 6, so the number of items still fits the lengths and
             // only the shape is wrong.
             ArrayAt(m, First(m, kLogic).Find("Board")->value).lengths = {4, 9};
         },
         "not a 6 x 6 array"},
        {"a cell value 9",
         [](Message& m) {
             ArrayAt(m, First(m, kLogic).Find("Board")->value).items[3] = RoleRecord(m, 9);
         },
         "value 9 that is no Role"},
        {"an empty cell",
         [](Message& m) { ArrayAt(m, First(m, kLogic).Find("Board")->value).items[0] = Null{}; },
         "no object where"},
        {"a game mode 6",
         [](Message& m) { ValueOf(First(m, "GameModeType"), "value__") = Primitive{6}; },
         "gameMode 6"},
        {"counters that do not match the board",
         [](Message& m) { ValueOf(First(m, kLogic), "redCount") = Primitive{11}; }, "counters"},
        {"a piece on a cell that is not playable",
         [](Message& m) {
             // Item 1 is the second cell of the first row. The extra piece also puts the counters
             // off, so the expected reason fixes that the cell is reported ahead of the counters.
             ArrayAt(m, First(m, kLogic).Find("Board")->value).items[1] = RoleRecord(m, 2);
         },
         "not playable"},
        {"a move off the board",
         [](Message& m) {
             // Coordinates on a 6 x 6 board run from 0 to 5, so 6 is the first value off it.
             ValueOf(ClassAt(m, First(m, kMove).Find("to")->value), "x") = Primitive{6};
         },
         "off the board"},
        {"a move by no side",
         [](Message& m) { ValueOf(First(m, kMove), "Side") = RoleRecord(m, 0); },
         "side is not RED or BLACK"},
        {"a list longer than its items",
         [](Message& m) {
             // The backing array keeps its real length, so a reader that trusted _size would run
             // past its end.
             ValueOf(ClassAt(m, First(m, kLogic).Find("histories")->value), "_size") =
                 Primitive{1000};
         },
         "in an array of"},
        {"no history list", [](Message& m) { ValueOf(First(m, kLogic), "histories") = Null{}; },
         "no object where"},
        {"a clock that is not a number",
         [](Message& m) {
             // NaN compares false with every number, so a check written only as "less than zero"
             // would let it through.
             ValueOf(First(m, "GameProgressUtils+GameSnapshot"), "gameTime") =
                 Primitive{std::nanf("")};
         },
         "gameTime"},
        {"a negative move counter",
         [](Message& m) {
             ValueOf(First(m, "GameProgressUtils+GameSnapshot"), "moveBlack") = Primitive{-1};
         },
         "negative move counter"},
        // Counters no game can reach, which would overflow once the game counts on from them.
        {"the largest move counters",
         [](Message& m) {
             ValueOf(First(m, "GameProgressUtils+GameSnapshot"), "moveRed") =
                 Primitive{std::numeric_limits<std::int32_t>::max()};
             ValueOf(First(m, "GameProgressUtils+GameSnapshot"), "moveBlack") =
                 Primitive{std::numeric_limits<std::int32_t>::max()};
         },
         "a move counter of 2147483647, more than 15000"},
        {"a move counter one past the bound",
         [](Message& m) {
             // The bound is 15000, so this is 15001, the smallest counter to be refused.
             // AcceptsMoveCountersUpToTheBound holds the other side of the limit.
             ValueOf(First(m, "GameProgressUtils+GameSnapshot"), "moveBlack") =
                 Primitive{draughts::snapshotformat::kMaxMoveCounter + 1};
         },
         "a move counter of 15001"},
        {"a reference cycle back to the position",
         [](Message& m) {
             // The logic holds the history and the history holds this move, so following the
             // reference blindly would go round for ever. The type expected at each place stops it
             // at the first step.
             const ObjectRef logic = std::get<ObjectRef>(
                 First(m, "GameProgressUtils+GameSnapshot").Find("logic")->value);
             ValueOf(First(m, kMove), "from") = logic;
         },
         "where Assets.Script.Position belongs"},
        {"a list that holds itself",
         [](Message& m) {
             const Value list = First(m, kLogic).Find("histories")->value;
             // The same loop one level down: the first item of the list is the list itself, where
             // a move is expected.
             ArrayAt(m, ClassAt(m, list).Find("_items")->value).items[0] = list;
         },
         "where Assets.Script.HistoryMove belongs"},
    };
    for (const auto& c : cases) {
        // Each case is edited from the original file, and EXPECT lets the rest run after one
        // fails, with `what` naming the case.
        const auto decoded = Decode(Edited(c.edit));
        EXPECT_FALSE(decoded.snapshot) << c.what;
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos)
            << c.what << ": " << decoded.error;
    }
}

TEST(SnapshotDamage, AcceptsMoveCountersUpToTheBound) {
    const auto decoded = Decode(Edited([](Message& m) {
        // Only the counter is changed, so this also shows that a counter need not agree with the
        // length of the history, which here comes from a game of 14 plies.
        ValueOf(First(m, "GameProgressUtils+GameSnapshot"), "moveRed") =
            Primitive{draughts::snapshotformat::kMaxMoveCounter};
    }));
    ASSERT_TRUE(decoded.snapshot) << decoded.error;
    EXPECT_EQ(decoded.snapshot->moveRed, draughts::snapshotformat::kMaxMoveCounter);
}

// One history move listed 4000 times, whose list of captured pieces names one piece 4000 times:
// a small file whose tree would hold sixteen million pieces. It is refused, quickly.
TEST(SnapshotDamage, RefusesObjectsSharedBeyondWhatItsSizeCanPayFor) {
    const auto bytes = Edited([](Message& m) {
        const ObjectRef move = FirstRef(m, kMove);
        const ObjectRef piece = FirstRef(m, "Assets.Script.HistoryMove+KilledPiece");
        // Points every slot of a list at one object. The items, the array's lengths and _size all
        // say 4000, so the lists are sound in themselves and only the sharing is left to refuse.
        auto repeat = [&](const Value& listValue, ObjectRef item) {
            auto& list = ClassAt(m, listValue);
            auto& items = ArrayAt(m, list.Find("_items")->value);
            items.items.assign(4000, item);
            items.lengths = {4000};
            ValueOf(list, "_size") = Primitive{4000};
        };
        repeat(std::get<ClassObject>(m[move]).Find("killedPieces")->value, piece);
        repeat(First(m, kLogic).Find("histories")->value, move);
    });
    // The two arrays hold 8000 references of five bytes each, about 40000 bytes, so the limit
    // leaves room for the rest of the game while the file stays small.
    ASSERT_LT(bytes.size(), 200000u);
    const auto decoded = Decode(bytes);
    EXPECT_FALSE(decoded.snapshot);
    EXPECT_NE(decoded.error.find("shared more often"), std::string::npos) << decoded.error;
}

// A small real file: a 6 x 6 game of five plies.
const std::vector<std::uint8_t>& SmallRealFile() {
    // Kept short because the tests below decode it once or more for each of its bytes.
    static const auto bytes = snapshottest::EncodeOrFail(snapshottest::PlayedSnapshot(5, 5, 6));
    return bytes;
}

TEST(SnapshotDamage, RejectsARealFileCutAtEveryByte) {
    const auto& whole = SmallRealFile();
    // Covers each proper prefix, from no bytes at all up to the file without its last byte. The
    // whole file is left out, since that one loads.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const auto decoded = Decode(std::span(whole.data(), size));
        ASSERT_FALSE(decoded.snapshot) << "cut at " << size;
        ASSERT_FALSE(decoded.error.empty());
    }
}

// Every byte of a real file changed in turn: the result is refused with a reason, or it is a
// sound game that writes and reads back as itself.
TEST(SnapshotDamage, SurvivesEverySingleByteChange) {
    const auto& whole = SmallRealFile();
    int refused = 0;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // 0xFF flips all eight bits and 0x01 only the lowest: a byte 0x05 becomes 0xFA and then
        // 0x04. One is a large jump, the other a near miss that more often still looks valid.
        for (const int change : {0xFF, 0x01}) {
            // A new copy for each change, so that exactly one byte differs from the real file.
            auto changed = whole;
            changed[at] = static_cast<std::uint8_t>(changed[at] ^ change);
            const auto decoded = Decode(changed);
            if (!decoded.snapshot) {
                ++refused;
                ASSERT_FALSE(decoded.error.empty());
                continue;
            }
            // A changed byte may still give a valid game, such as one with another counter. It
            // then has to encode again and come back equal to what was decoded, not to the
            // original.
            const auto again = Decode(snapshottest::EncodeOrFail(*decoded.snapshot));
            ASSERT_TRUE(again.snapshot) << "byte " << at << ": " << again.error;
            std::string why;
            EXPECT_TRUE(snapshottest::SameGame(*decoded.snapshot, *again.snapshot, &why))
                << "byte " << at << ": " << why;
        }
    }
    // Guards against a Decode that accepts everything, in which case the refusal branch would
    // never have been tried.
    EXPECT_GT(refused, 0);
}

}  // namespace
