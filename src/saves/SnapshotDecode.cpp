/*
 * Turns the bytes of a saved game into a GameSnapshot, or into a reason why they are not one.
 * Decode checks the size, lets the engine's reader parse the bytes under SnapshotReadLimits, and
 * gives the message to a Decoder, whose Run walks from the root to the game, its board and its
 * history. Each record is first resolved and matched by name, then its member set is checked, and
 * then its members are read without testing that they exist, so that order must be kept. The first
 * failure sets the error text, and false passes up through the callers to Decode, which drops the
 * half-filled snapshot.
 */
#include <algorithm>
#include <cmath>

#include "engine/nrbf/Reader.h"
#include "saves/GameModeNames.h"
#include "saves/SnapshotFormat.h"
#include "saves/SnapshotNames.h"

namespace draughts::snapshotformat {
namespace {

using namespace engine::nrbf;

// Maps a message onto the snapshot's types, accepting exactly the classes and members of the
// record graph. Every reference followed is paid for from a budget of one per reference in the
// message, so a file that shares objects cannot make the mapping cost more than its size.
class Decoder {
public:
    // The message is held by reference and must outlive the decoder. Objects that hold five
    // references between them give a budget of 5, to which Run adds one for the root. A list
    // shared by two moves is paid for at each use together with the items followed in it, though
    // its inner references were counted once, so heavy sharing uses the budget up.
    explicit Decoder(const Message& message) : message_(message) {
        for (std::size_t i = 0; i < message.size(); ++i) {
            const Object& object = message[ObjectRef{static_cast<std::uint32_t>(i)}];
            if (const auto* instance = std::get_if<ClassObject>(&object)) {
                for (std::size_t m = 0; m < instance->MemberCount(); ++m) {
                    budget_ += std::holds_alternative<ObjectRef>(instance->ValueAt(m)) ? 1 : 0;
                }
            } else if (const auto* array = std::get_if<ArrayObject>(&object)) {
                for (const auto& item : array->items) {
                    budget_ += std::holds_alternative<ObjectRef>(item) ? 1 : 0;
                }
            }
        }
    }

    bool Run(GameSnapshot& snapshot) {
        ++budget_;  // the root
        const ClassObject* root = Class(message_.root, names::kSnapshot);
        // Must come before the reads below: they use Find's result without a test, which holds
        // because Members has shown each name to be present.
        if (root == nullptr ||
            !Members(*root, {"gameMode", "level", "gameTime", "logic", "moveRed", "moveBlack"})) {
            return false;
        }
        std::int32_t mode = 0;
        if (!Enum(*root, "gameMode", names::kGameMode, mode) ||
            !Int32(*root, "level", snapshot.level) ||
            !Single(*root, "gameTime", snapshot.gameTime) ||
            !Int32(*root, "moveRed", snapshot.moveRed) ||
            !Int32(*root, "moveBlack", snapshot.moveBlack)) {
            return false;
        }
        // GameModeName gives an empty name for a number that is no mode, so the valid modes need
        // no second list here.
        if (GameModeName(static_cast<GameModeType>(mode)).empty()) {
            return Fail("gameMode " + std::to_string(mode) + " is not a game mode");
        }
        snapshot.gameMode = static_cast<GameModeType>(mode);
        // The sign test alone is not enough: a comparison with NaN is false, and positive infinity
        // is not below 0.
        if (!std::isfinite(snapshot.gameTime) || snapshot.gameTime < 0) {
            return Fail("gameTime is not a number of seconds");
        }
        for (const std::int32_t counter : {snapshot.moveRed, snapshot.moveBlack}) {
            if (counter < 0) {
                return Fail("a negative move counter");
            }
            if (counter > kMaxMoveCounter) {
                return Fail("a move counter of " + std::to_string(counter) + ", more than " +
                            std::to_string(kMaxMoveCounter));
            }
        }
        const Value& logic = root->Find("logic")->value;
        // A snapshot without a game is valid; snapshot.logic then stays empty.
        if (std::holds_alternative<Null>(logic)) {
            return true;
        }
        return Logic(logic, snapshot.logic);
    }

    const std::string& error() const { return error_; }

private:
    // Keeps the first reason, the one closest to the failed check, so a later call cannot hide it.
    // The result is false so that a check can end in one return statement.
    bool Fail(std::string reason) {
        if (error_.empty()) {
            error_ = std::move(reason);
        }
        return false;
    }

    // The object a value refers to, paid for from the budget.
    const Object* Follow(const Value& value, std::string_view expected) {
        const auto* ref = std::get_if<ObjectRef>(&value);
        if (ref == nullptr) {
            Fail("no object where " + std::string(expected) + " belongs");
            return nullptr;
        }
        if (budget_ == 0) {
            Fail("objects shared more often than a snapshot can share them");
            return nullptr;
        }
        --budget_;
        return &message_[*ref];
    }

    // Requires a class instance of exactly this name. On a null result the error is already set,
    // so callers just return false.
    const ClassObject* Class(const Value& value, std::string_view name) {
        const Object* object = Follow(value, name);
        if (object == nullptr) {
            return nullptr;
        }
        const auto* instance = std::get_if<ClassObject>(object);
        if (instance == nullptr || instance->Name() != name) {
            Fail("a " + (instance ? Excerpt(instance->Name()) : std::string("non-class object")) +
                 " where " + std::string(name) + " belongs");
            return nullptr;
        }
        return instance;
    }
    // Wraps the root reference in a value so that it is paid for like the others.
    const ClassObject* Class(ObjectRef ref, std::string_view name) {
        return Class(Value{ref}, name);
    }

    // Exactly these members, each once, in any order.
    bool Members(const ClassObject& instance, std::initializer_list<std::string_view> expected) {
        const auto& members = instance.Info().members;
        // Both loops are needed: a position with x twice and no y passes this one, since x is
        // expected, and fails the count below.
        for (const auto& member : members) {
            if (std::find(expected.begin(), expected.end(), member.name) == expected.end()) {
                return Fail("an unexpected member " + Excerpt(member.name) + " in " +
                            Excerpt(instance.Name()));
            }
        }
        for (const auto name : expected) {
            const auto count = std::count_if(members.begin(), members.end(),
                                             [&](const MemberInfo& m) { return m.name == name; });
            if (count != 1) {
                return Fail(Excerpt(instance.Name()) + " has " + std::to_string(count) +
                            " members " + std::string(name));
            }
        }
        return true;
    }

    // Copies a member out when both its declared type and the value it holds are the wanted ones,
    // and leaves `out` alone otherwise. Members must have accepted the instance first, as the
    // result of Find is not tested.
    template <typename T>
    bool PrimitiveMember(const ClassObject& instance, std::string_view name, PrimitiveType type,
                         T& out) {
        const auto member = instance.Find(name);
        const auto* primitive = std::get_if<Primitive>(&member->value);
        const auto* value = primitive ? std::get_if<T>(primitive) : nullptr;
        if (member->type.kind != BinaryType::Primitive || member->type.primitive != type ||
            value == nullptr) {
            return Fail(Excerpt(instance.Name()) + "." + std::string(name) + " is not of its type");
        }
        out = *value;
        return true;
    }
    bool Int32(const ClassObject& instance, std::string_view name, std::int32_t& out) {
        return PrimitiveMember(instance, name, PrimitiveType::Int32, out);
    }
    bool Bool(const ClassObject& instance, std::string_view name, bool& out) {
        return PrimitiveMember(instance, name, PrimitiveType::Boolean, out);
    }
    bool Single(const ClassObject& instance, std::string_view name, float& out) {
        return PrimitiveMember(instance, name, PrimitiveType::Single, out);
    }

    // An enum value: its value record ("value__"), or a plain Int32 as some writers put it.
    bool EnumValue(const Value& value, std::string_view enumName, std::int32_t& out) {
        if (const auto* primitive = std::get_if<Primitive>(&value)) {
            if (const auto* number = std::get_if<std::int32_t>(primitive)) {
                out = *number;
                return true;
            }
            return Fail("a " + std::string(enumName) + " that is not an Int32");
        }
        // The record form must bear the enum's own name and have the single value member; the
        // plain form above has no name to check.
        const ClassObject* record = Class(value, enumName);
        return record != nullptr && Members(*record, {names::kEnumValue}) &&
               Int32(*record, names::kEnumValue, out);
    }
    bool Enum(const ClassObject& instance, std::string_view name, std::string_view enumName,
              std::int32_t& out) {
        return EnumValue(instance.Find(name)->value, enumName, out);
    }
    // Accepts the whole range of Role, and callers narrow it: KilledPiece refuses NONE, and
    // History takes just RED or BLACK as a side. The range is tested before the cast, so `out`
    // does not receive a number outside the enum.
    bool RoleValue(const Value& value, Role& out) {
        std::int32_t number = 0;
        if (!EnumValue(value, names::kRole, number)) {
            return false;
        }
        if (number < 0 || number > static_cast<std::int32_t>(Role::KING_RED)) {
            return Fail("a cell or piece value " + std::to_string(number) + " that is no Role");
        }
        out = static_cast<Role>(number);
        return true;
    }

    // Puts no limit on the coordinates, as the board size is not known here; callers test the
    // result with OnBoard.
    bool PositionValue(const Value& value, Position& out) {
        const ClassObject* position = Class(value, names::kPosition);
        return position != nullptr && Members(*position, {"x", "y"}) &&
               Int32(*position, "x", out.x) && Int32(*position, "y", out.y);
    }

    // The first _size items of a generic list of `element`, whatever library it names.
    bool ListItems(const Value& value, std::string_view element, std::vector<Value>& items) {
        const Object* object = Follow(value, "a list");
        const auto* list = object ? std::get_if<ClassObject>(object) : nullptr;
        if (object == nullptr) {
            return false;
        }
        // The comma ends the element's name, so a longer name that merely begins with it does not
        // match. The length test below keeps prefix and suffix from sharing characters in a short
        // name, and whatever stands between them is accepted.
        const std::string prefix = std::string(names::kListPrefix) + std::string(element) + ",";
        if (list == nullptr || list->Name().size() < prefix.size() + names::kListSuffix.size() ||
            list->Name().compare(0, prefix.size(), prefix) != 0 ||
            !list->Name().ends_with(names::kListSuffix)) {
            return Fail("no list of " + std::string(element) + " where one belongs");
        }
        // The "_version" member may be missing, and its value is not read; beyond it the member
        // set is fixed.
        if (list->Find("_version").has_value() ? !Members(*list, {"_items", "_size", "_version"})
                                               : !Members(*list, {"_items", "_size"})) {
            return false;
        }
        std::int32_t size = 0;
        if (!Int32(*list, "_size", size)) {
            return false;
        }
        const Object* itemsObject = Follow(list->Find("_items")->value, "a list's items");
        const auto* array = itemsObject ? std::get_if<ArrayObject>(itemsObject) : nullptr;
        if (itemsObject == nullptr) {
            return false;
        }
        if (array == nullptr || array->shape != ArrayShape::Single || array->lengths.size() != 1 ||
            (!array->lowerBounds.empty() && array->lowerBounds[0] != 0)) {
            return Fail("the items of a list of " + std::string(element) + " are not an array");
        }
        // The array is the list's capacity and may exceed its size: a "_size" of 3 with an array
        // of 4 gives the first three items, and the fourth is not looked at. A size equal to the
        // array's is accepted.
        if (size < 0 || static_cast<std::size_t>(size) > array->items.size()) {
            return Fail("a list of " + std::to_string(size) + " items in an array of " +
                        std::to_string(array->items.size()));
        }
        items.assign(array->items.begin(), array->items.begin() + size);
        return true;
    }

    bool Board(const Value& value, std::int32_t n, CheckersLogic::RoleGrid& grid) {
        const Object* object = Follow(value, "the board");
        if (object == nullptr) {
            return false;
        }
        const auto* board = std::get_if<ArrayObject>(object);
        if (board == nullptr || board->shape != ArrayShape::Rectangular ||
            board->lengths != std::vector<std::int32_t>{n, n} ||
            std::any_of(board->lowerBounds.begin(), board->lowerBounds.end(),
                        [](std::int32_t bound) { return bound != 0; })) {
            return Fail("the board is not a " + std::to_string(n) + " x " + std::to_string(n) +
                        " array");
        }
        grid = CheckersLogic::RoleGrid(n, n);
        for (std::int32_t x = 0; x < n; ++x) {
            for (std::int32_t y = 0; y < n; ++y) {
                Role role = Role::NONE;
                // The first index is the slow one: cell [x, y] is item x * n + y.
                if (!RoleValue(
                        board->items[static_cast<std::size_t>(x) * static_cast<std::size_t>(n) +
                                     static_cast<std::size_t>(y)],
                        role)) {
                    return false;
                }
                grid.Set(x, y, role);
            }
        }
        return true;
    }

    bool KilledPiece(const Value& value, std::int32_t n, HistoryMove::KilledPiece& piece) {
        const ClassObject* killed = Class(value, names::kKilledPiece);
        if (killed == nullptr || !Members(*killed, {"position", "role"}) ||
            !PositionValue(killed->Find("position")->value, piece.position) ||
            !RoleValue(killed->Find("role")->value, piece.role)) {
            return false;
        }
        // NONE is a proper value for a board cell, so RoleValue lets it through and it has to be
        // refused here.
        if (!OnBoard(piece.position, n) || piece.role == Role::NONE) {
            return Fail("a captured piece that is off the board or no piece");
        }
        return true;
    }

    bool History(const Value& value, std::int32_t n, HistoryMove& move) {
        const ClassObject* record = Class(value, names::kHistoryMove);
        if (record == nullptr ||
            !Members(*record, {"Side", "from", "to", "killedPieces", "turnedKingAfterMove"}) ||
            !RoleValue(record->Find("Side")->value, move.Side) ||
            !PositionValue(record->Find("from")->value, move.from) ||
            !PositionValue(record->Find("to")->value, move.to) ||
            !Bool(*record, "turnedKingAfterMove", move.turnedKingAfterMove)) {
            return false;
        }
        // A side is a player, so the king values that RoleValue accepts are refused too.
        if (move.Side != Role::RED && move.Side != Role::BLACK) {
            return Fail("a history move whose side is not RED or BLACK");
        }
        if (!OnBoard(move.from, n) || !OnBoard(move.to, n)) {
            return Fail("a history move off the board");
        }
        std::vector<Value> killed;
        if (!ListItems(record->Find("killedPieces")->value, names::kKilledPiece, killed)) {
            return false;
        }
        // Tested before the resize, so one move cannot claim memory beyond the history limit;
        // Logic adds up the captures of the moves.
        if (killed.size() > kMaxHistoryEntries) {
            return HistoryTooLong(killed.size());
        }
        move.killedPieces.resize(killed.size());
        for (std::size_t i = 0; i < killed.size(); ++i) {
            if (!KilledPiece(killed[i], n, move.killedPieces[i])) {
                return false;
            }
        }
        return true;
    }

    // The text says "or more" because counting stops once the limit is passed, and the full total
    // may be higher.
    bool HistoryTooLong(std::size_t entries) {
        return Fail("a history of " + std::to_string(entries) +
                    " or more moves and captured pieces, longer than " +
                    std::to_string(kMaxHistoryEntries));
    }

    static bool OnBoard(const Position& p, std::int32_t n) {
        return p.x >= 0 && p.y >= 0 && p.x < n && p.y < n;
    }

    // Builds the game in a local object and hands it to `out` at the very end, so a failure at the
    // board, the counters or the history leaves `out` as it was.
    bool Logic(const Value& value, std::shared_ptr<CheckersLogic>& out) {
        const ClassObject* logic = Class(value, names::kLogic);
        if (logic == nullptr ||
            !Members(*logic,
                     {"boardSize", "captureBackward", "flyingKing", "flyingKingStopAfterCapture",
                      "kingCapturePriority", "captureMandatory", "captureMandatoryMaxMen", "Board",
                      "redCount", "blackCount", "histories"})) {
            return false;
        }
        std::int32_t n = 0;
        RuleSet ruleSet;
        std::int32_t red = 0;
        std::int32_t black = 0;
        if (!Int32(*logic, "boardSize", n) ||
            !Bool(*logic, "captureBackward", ruleSet.captureBackward) ||
            !Bool(*logic, "flyingKing", ruleSet.flyingKing) ||
            !Bool(*logic, "flyingKingStopAfterCapture", ruleSet.flyingKingStopAfterCapture) ||
            !Bool(*logic, "kingCapturePriority", ruleSet.kingCapturePriority) ||
            !Bool(*logic, "captureMandatory", ruleSet.captureMandatory) ||
            !Bool(*logic, "captureMandatoryMaxMen", ruleSet.captureMandatoryMaxMen) ||
            !Int32(*logic, "redCount", red) || !Int32(*logic, "blackCount", black)) {
            return false;
        }
        // Comes before the game is built, since n sets the size of the grid and the lengths the
        // stored array must have.
        if (n != 6 && n != 8 && n != 10) {
            return Fail("a board of size " + std::to_string(n));
        }
        auto result = std::make_shared<CheckersLogic>(n, ruleSet);
        if (!Board(logic->Find("Board")->value, n, result->Board)) {
            return false;
        }
        std::int32_t onBoardRed = 0;
        std::int32_t onBoardBlack = 0;
        for (std::int32_t x = 0; x < n; ++x) {
            for (std::int32_t y = 0; y < n; ++y) {
                const Role role = result->Board.At(x, y);
                // Pieces stand where x + y is even: [1, 3] has the sum 4 and may hold one, while
                // [1, 2] has the sum 3 and must be empty.
                if (role != Role::NONE && (x + y) % 2 != 0) {
                    return Fail("a piece on a cell that is not playable");
                }
                onBoardRed += SideOf(role) == Role::RED ? 1 : 0;
                onBoardBlack += SideOf(role) == Role::BLACK ? 1 : 0;
            }
        }
        // The stored counters are compared with a recount of the grid; a file where they disagree
        // is refused, not corrected.
        if (red != onBoardRed || black != onBoardBlack) {
            return Fail("piece counters that do not match the board");
        }
        result->redCount = red;
        result->blackCount = black;

        std::vector<Value> moves;
        if (!ListItems(logic->Find("histories")->value, names::kHistoryMove, moves)) {
            return false;
        }
        if (moves.size() > kMaxHistoryEntries) {
            return HistoryTooLong(moves.size());
        }
        auto histories = std::make_shared<CheckersLogic::HistoryList>(moves.size());
        // Moves and captured pieces share one limit: three moves that captured 2, 0 and 1 pieces
        // make 3 + 3 = 6 entries. The test runs after each move, so an oversized history stops the
        // loop early.
        std::size_t entries = moves.size();
        for (std::size_t i = 0; i < moves.size(); ++i) {
            if (!History(moves[i], n, (*histories)[i])) {
                return false;
            }
            entries += (*histories)[i].killedPieces.size();
            if (entries > kMaxHistoryEntries) {
                return HistoryTooLong(entries);
            }
        }
        result->histories = std::move(histories);
        out = std::move(result);
        return true;
    }

    const Message& message_;
    std::size_t budget_ = 0;
    std::string error_;
};

}  // namespace

// These bounds apply while the reader builds the message, before the Decoder can judge its
// contents. Making them narrower can also block saving, because SaveSnapshot decodes its own
// output and does not store what fails here.
ReadLimits SnapshotReadLimits() {
    ReadLimits limits;
    limits.maxDepth = 8;
    // Our longest name is 139 bytes (the list of captured pieces); other library names make the
    // list names longer, never by this much.
    limits.maxNameBytes = 512;
    // A board, and lists sized for the longest history read.
    limits.maxArrayItems = std::size_t{1} << 17;
    // The longest history read takes about 28 MB; the game, its own memory included, stays well
    // under 64 MB for any file.
    limits.maxBudgetBytes = std::size_t{32} << 20;
    return limits;
}

// The size is tested before the reader is given the bytes. The result holds either a snapshot with
// an empty error or no snapshot and the reason; when Run returns false, Fail has already set one.
Decoded Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxFileBytes) {
        return {std::nullopt, "a file of " + std::to_string(bytes.size()) +
                                  " bytes, larger than a snapshot may be (" +
                                  std::to_string(kMaxFileBytes) + ")"};
    }
    const auto read = Read(bytes, SnapshotReadLimits());
    if (!read) {
        return {std::nullopt, read.error};
    }
    GameSnapshot snapshot;
    Decoder decoder(*read.message);
    if (!decoder.Run(snapshot)) {
        return {std::nullopt, decoder.error()};
    }
    return {std::move(snapshot), {}};
}

}  // namespace draughts::snapshotformat
