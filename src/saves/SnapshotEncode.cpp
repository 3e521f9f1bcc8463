/*
 * Turns a game snapshot into the bytes of an MS-NRBF message. Encode checks the board's
 * dimensions, lets a fresh Encoder build the object graph in memory and hands that graph to the
 * NRBF writer. The Encoder works from the leaves up: a nested object is added to the message
 * first, and the reference returned for it becomes a member of the object that holds it, until the
 * snapshot itself becomes the root. Two maps let later objects reuse the class descriptions and
 * empty arrays of earlier ones.
 */
#include <map>
#include <memory>
#include <vector>

#include "engine/nrbf/Writer.h"
#include "saves/SnapshotFormat.h"
#include "saves/SnapshotNames.h"

namespace draughts::snapshotformat {
namespace {

using namespace engine::nrbf;

const std::string kLibrary = kLibraryName;

MemberType Int32Type() {
    return MemberType::OfPrimitive(PrimitiveType::Int32);
}
MemberType BoolType() {
    return MemberType::OfPrimitive(PrimitiveType::Boolean);
}
// Declares a member as a class of our own library. The generic lists belong to the core library
// and are declared with OfSystemClass instead, while arrays of our types, such as a list's items,
// still come through here.
MemberType ClassType(std::string_view name) {
    return MemberType::OfClass(std::string(name), kLibrary);
}

// Good for one Run: the maps keep what was added to message_, and Run moves that message out, so a
// second Run would reuse references from a message that is gone.
class Encoder {
public:
    Message Run(const GameSnapshot& snapshot) {
        // A snapshot without logic still gets the member, holding Null, so the number and order of
        // members stay the same.
        const Value logic = snapshot.logic ? Value{Logic(*snapshot.logic)} : Value{Null{}};
        message_.root = Instance(
            ClassObject{std::string(names::kSnapshot),
                        kLibrary,
                        false,
                        {{"gameMode", ClassType(names::kGameMode),
                          Enum(names::kGameMode, static_cast<std::int32_t>(snapshot.gameMode))},
                         {"level", Int32Type(), Primitive{snapshot.level}},
                         {"gameTime", MemberType::OfPrimitive(PrimitiveType::Single),
                          Primitive{snapshot.gameTime}},
                         {"logic", ClassType(names::kLogic), logic},
                         {"moveRed", Int32Type(), Primitive{snapshot.moveRed}},
                         {"moveBlack", Int32Type(), Primitive{snapshot.moveBlack}}}});
        // message_ is a member, so a plain return would copy the whole graph instead of moving it.
        return std::move(message_);
    }

private:
    // Adds an instance whose class description is shared with every earlier instance of its
    // class, as a reader builds them: a long history holds each name once, not once a move. The
    // bytes written are the same.
    ObjectRef Instance(ClassObject object) {
        // The key is the class name alone, so objects of one name must list the same members with
        // the same types in the same order. For a known name the new description is dropped and
        // only the values are kept.
        const auto [known, isNew] = classes_.try_emplace(object.Name(), object.SharedInfo());
        if (isNew) {
            return message_.Add(std::move(object));
        }
        // The values meet the stored description by position, so they are taken over in index
        // order.
        std::vector<Value> values;
        values.reserve(object.MemberCount());
        for (std::size_t i = 0; i < object.MemberCount(); ++i) {
            values.push_back(std::move(object.ValueAt(i)));
        }
        return message_.Add(ClassObject(known->second, object.valueType, std::move(values)));
    }

    // An enum is an object flagged as a value type, with its number as the one member. Equal
    // values are not merged: the cells of an 8 x 8 board make 64 Role objects, all under one class
    // description.
    ObjectRef Enum(std::string_view name, std::int32_t value) {
        return Instance(
            ClassObject{std::string(name),
                        kLibrary,
                        true,
                        {{std::string(names::kEnumValue), Int32Type(), Primitive{value}}}});
    }
    ObjectRef Role(Role role) { return Enum(names::kRole, static_cast<std::int32_t>(role)); }

    ObjectRef Position(const Position& position) {
        return Instance(ClassObject{std::string(names::kPosition),
                                    kLibrary,
                                    false,
                                    {{"x", Int32Type(), Primitive{position.x}},
                                     {"y", Int32Type(), Primitive{position.y}}}});
    }

    // A generic list as the core library keeps it: the items in an array whose capacity starts at
    // 4 and doubles, nulls after the last item, and one shared empty array for every list of the
    // same element type that never held anything.
    ObjectRef List(std::string_view element, std::vector<Value> items) {
        // Taken before the padding below: 5 items are padded to 8 entries, but _size must stay 5
        // so that the three nulls do not count as items.
        const auto size = static_cast<std::int32_t>(items.size());
        ObjectRef array;
        if (items.empty()) {
            auto [shared, isNew] = emptyArrays_.try_emplace(std::string(element));
            if (isNew) {
                shared->second =
                    message_.Add(ArrayObject{ArrayShape::Single, {0}, {}, ClassType(element), {}});
            }
            array = shared->second;
        } else {
            // Exactly 4 items stay at 4, while 5 give 8 and 9 give 16.
            std::size_t capacity = 4;
            while (capacity < items.size()) {
                capacity *= 2;
            }
            items.resize(capacity, Null{});
            array = message_.Add(ArrayObject{ArrayShape::Single,
                                             {static_cast<std::int32_t>(capacity)},
                                             {},
                                             ClassType(element),
                                             std::move(items)});
        }
        // No library is passed for the list class: ListOf spells the element's library inside the
        // generic name. History and Logic declare their list members through the same function, so
        // the declared and the actual name agree.
        return Instance(ClassObject{names::ListOf(element, kLibrary),
                                    std::nullopt,
                                    false,
                                    {{"_items", ClassType(names::ArrayOf(element)), array},
                                     {"_size", Int32Type(), Primitive{size}},
                                     // Each Add counts as one change; a list here only ever grew.
                                     {"_version", Int32Type(), Primitive{size}}}});
    }

    // The captured pieces are built first because List takes finished references. A move without
    // captures ends up with the shared empty array.
    ObjectRef History(const HistoryMove& move) {
        std::vector<Value> killed;
        for (const auto& piece : move.killedPieces) {
            killed.emplace_back(Instance(
                ClassObject{std::string(names::kKilledPiece),
                            kLibrary,
                            false,
                            {{"position", ClassType(names::kPosition), Position(piece.position)},
                             {"role", ClassType(names::kRole), Role(piece.role)}}}));
        }
        return Instance(ClassObject{
            std::string(names::kHistoryMove),
            kLibrary,
            false,
            {{"Side", ClassType(names::kRole), Role(move.Side)},
             {"from", ClassType(names::kPosition), Position(move.from)},
             {"to", ClassType(names::kPosition), Position(move.to)},
             {"killedPieces",
              MemberType::OfSystemClass(names::ListOf(names::kKilledPiece, kLibrary)),
              List(names::kKilledPiece, std::move(killed))},
             {"turnedKingAfterMove", BoolType(), Primitive{move.turnedKingAfterMove}}}});
    }

    ObjectRef Logic(const CheckersLogic& logic) {
        const std::int32_t n = logic.boardSize;
        std::vector<Value> cells;
        cells.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
        // The inner loop runs over y, so cell (x, y) lands at index x * n + y: on a board of 8,
        // (2, 3) is entry 19. Swapping the loops would transpose the stored board.
        for (std::int32_t x = 0; x < n; ++x) {
            for (std::int32_t y = 0; y < n; ++y) {
                cells.emplace_back(Role(logic.Board.At(x, y)));
            }
        }
        const ObjectRef board = message_.Add(
            ArrayObject{ArrayShape::Rectangular, {n, n}, {}, ClassType(names::kRole), cells});

        // Missing histories are stored as an empty list, not as Null, so the bytes do not tell the
        // two cases apart.
        std::vector<Value> moves;
        if (logic.histories) {
            for (const auto& move : *logic.histories) {
                moves.emplace_back(History(move));
            }
        }
        const ObjectRef histories = List(names::kHistoryMove, std::move(moves));

        return Instance(ClassObject{
            std::string(names::kLogic),
            kLibrary,
            false,
            {{"boardSize", Int32Type(), Primitive{n}},
             {"captureBackward", BoolType(), Primitive{logic.rules.captureBackward}},
             {"flyingKing", BoolType(), Primitive{logic.rules.flyingKing}},
             {"flyingKingStopAfterCapture", BoolType(),
              Primitive{logic.rules.flyingKingStopAfterCapture}},
             {"kingCapturePriority", BoolType(), Primitive{logic.rules.kingCapturePriority}},
             {"captureMandatory", BoolType(), Primitive{logic.rules.captureMandatory}},
             {"captureMandatoryMaxMen", BoolType(), Primitive{logic.rules.captureMandatoryMaxMen}},
             {"Board", ClassType(names::kBoard), board},
             {"redCount", Int32Type(), Primitive{logic.redCount}},
             {"blackCount", Int32Type(), Primitive{logic.blackCount}},
             {"histories", MemberType::OfSystemClass(names::ListOf(names::kHistoryMove, kLibrary)),
              histories}}});
    }

    Message message_;
    std::map<std::string, ObjectRef> emptyArrays_;
    // Holds the first description seen under a class name; try_emplace leaves an existing entry
    // alone.
    std::map<std::string, std::shared_ptr<const ClassInfo>, std::less<>> classes_;
};

}  // namespace

Encoded Encode(const GameSnapshot& snapshot) {
    // A snapshot without logic has no board to check and passes. Checking before the Encoder runs
    // also keeps the Board.At calls in Logic inside the grid: boardSize 8 over a 10 x 10 grid is
    // refused, and so is a 12 x 12 board although its sizes agree.
    if (snapshot.logic) {
        const CheckersLogic& logic = *snapshot.logic;
        const std::int32_t n = logic.boardSize;
        if ((n != 6 && n != 8 && n != 10) || logic.Board.Width() != n ||
            logic.Board.Height() != n) {
            return {std::nullopt, "the position's grid is not a 6, 8 or 10 square board"};
        }
    }
    // A failure in the writer reaches the caller through the same two fields as the refusal above.
    auto written = engine::nrbf::Write(Encoder().Run(snapshot));
    return {std::move(written.bytes), std::move(written.error)};
}

}  // namespace draughts::snapshotformat
