/*
 * Turns search requests and replies into byte strings and back. The encoders append fields through
 * Writer, and the decoders take them in the same order through Reader, so a change to one side
 * needs the same change to the other. The reads and checks of a decoder are chained, so the first
 * short or out-of-range field ends decoding with nullopt. Counts are compared with the bytes left
 * before their loops run, and leftover bytes are refused too.
 */
#include "worker/SearchMessage.h"

#include <algorithm>
#include <cstring>

namespace draughts::worker {

namespace {

using Role = CheckersLogic::Role;

constexpr std::uint8_t kRequestTag = 'Q';
constexpr std::uint8_t kReplyTag = 'A';
constexpr std::int32_t kSmallestBoard = 2;
constexpr std::int32_t kLargestBoard = 16;

class Writer {
public:
    // Keeps only the low eight bits, so a value must lie in -128 to 127 to come back unchanged
    // from Reader::Byte.
    void Byte(std::int32_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Int32(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }
    void Uint64(std::uint64_t value) { Unsigned(value, 8); }
    void Cell(Position cell) {
        Byte(cell.x);
        Byte(cell.y);
    }
    std::vector<char> Take() { return std::move(bytes_); }

private:
    // Lowest byte first, whatever the machine's own order: 258 in four bytes becomes 2, 1, 0, 0.
    void Unsigned(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
        }
    }
    std::vector<char> bytes_;
};

// Reads from a view, so the buffer must outlive the reader. at_ never passes the end, which keeps
// the subtraction in Left from wrapping.
class Reader {
public:
    explicit Reader(std::span<const char> bytes) : bytes_(bytes) {}

    bool Byte(std::int32_t& value) {
        if (at_ >= bytes_.size()) {
            return false;
        }
        // The signed cast brings a coordinate of -1, sent as 0xFF, back as -1 instead of 255.
        value = static_cast<std::int8_t>(bytes_[at_++]);
        return true;
    }
    bool Int32(std::int32_t& value) {
        std::uint64_t raw = 0;
        if (!Unsigned(raw, 4)) {
            return false;
        }
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        return true;
    }
    bool Uint64(std::uint64_t& value) { return Unsigned(value, 8); }
    bool Cell(Position& cell) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (!Byte(x) || !Byte(y)) {
            return false;
        }
        cell = Position(x, y);
        return true;
    }
    std::size_t Left() const { return bytes_.size() - at_; }

private:
    bool Unsigned(std::uint64_t& value, int count) {
        // The whole width is checked first, so a number cut short consumes nothing.
        if (Left() < static_cast<std::size_t>(count)) {
            return false;
        }
        value = 0;
        for (int i = 0; i < count; ++i) {
            // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and
            // set all the higher bits of the result.
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_++]))
                     << (8 * i);
        }
        return true;
    }
    std::span<const char> bytes_;
    std::size_t at_ = 0;
};

bool IsRole(std::int32_t value) {
    return value == static_cast<std::int32_t>(Role::NONE) ||
           value == static_cast<std::int32_t>(Role::RED) ||
           value == static_cast<std::int32_t>(Role::BLACK) ||
           value == static_cast<std::int32_t>(Role::KING_RED) ||
           value == static_cast<std::int32_t>(Role::KING_BLACK);
}

bool IsSide(std::int32_t value) {
    return value == static_cast<std::int32_t>(Role::RED) ||
           value == static_cast<std::int32_t>(Role::BLACK);
}

// Each coordinate may be -1 as well as 0 to size - 1, so (-1, -1) passes.
bool InsideBoard(Position cell, std::int32_t size) {
    return cell.x >= -1 && cell.x < size && cell.y >= -1 && cell.y < size;
}

// The place in the array is the bit number, and RulesOf must read the same order. flyingKing and
// captureMandatory alone give 2 + 16 = 18. A further flag also needs the limit of 1 << 6 in
// DecodeRequest raised.
std::int32_t FlagBits(const CheckersLogic& logic) {
    const RuleSet& rules = logic.rules;
    const bool flags[] = {
        rules.captureBackward,     rules.flyingKing,       rules.flyingKingStopAfterCapture,
        rules.kingCapturePriority, rules.captureMandatory, rules.captureMandatoryMaxMen};
    std::int32_t bits = 0;
    for (std::size_t i = 0; i < std::size(flags); ++i) {
        bits |= flags[i] ? 1 << i : 0;
    }
    return bits;
}

RuleSet RulesOf(std::int32_t bits) {
    RuleSet rules;
    const auto on = [bits](int bit) { return (bits & (1 << bit)) != 0; };
    rules.captureBackward = on(0);
    rules.flyingKing = on(1);
    rules.flyingKingStopAfterCapture = on(2);
    rules.kingCapturePriority = on(3);
    rules.captureMandatory = on(4);
    rules.captureMandatoryMaxMen = on(5);
    return rules;
}

// Reads one record as EncodeRequest writes it. On false, `move` may be partly filled and has to be
// dropped. A captured piece takes three bytes (x, y, role), so with 20 bytes left a count above 6
// is refused before the loop.
bool ReadHistoryMove(Reader& in, std::int32_t size, HistoryMove& move) {
    std::int32_t side = 0;
    std::int32_t crowned = 0;
    std::int32_t killed = 0;
    if (!in.Byte(side) || !IsSide(side) || !in.Cell(move.from) || !in.Cell(move.to) ||
        !InsideBoard(move.from, size) || !InsideBoard(move.to, size) || !in.Byte(crowned) ||
        !in.Int32(killed) || killed < 0 || static_cast<std::size_t>(killed) > in.Left() / 3) {
        return false;
    }
    move.Side = static_cast<Role>(side);
    move.turnedKingAfterMove = crowned != 0;
    for (std::int32_t k = 0; k < killed; ++k) {
        HistoryMove::KilledPiece piece;
        std::int32_t role = 0;
        if (!in.Cell(piece.position) || !InsideBoard(piece.position, size) || !in.Byte(role) ||
            !IsRole(role)) {
            return false;
        }
        piece.role = static_cast<Role>(role);
        move.killedPieces.push_back(piece);
    }
    return true;
}

}  // namespace

// The header is eight bytes, then come the cells row by row, a four-byte move count and the moves.
// An 8x8 position without history takes 8 + 64 + 4 = 76 bytes.
std::vector<char> EncodeRequest(const CheckersLogic& position, Role side, std::int32_t thinkMs) {
    Writer out;
    out.Byte(kRequestTag);
    const std::int32_t size = position.BoardSize();
    out.Byte(size);
    out.Byte(FlagBits(position));
    out.Byte(static_cast<std::int32_t>(side));
    out.Int32(thinkMs);
    for (std::int32_t y = 0; y < size; ++y) {
        for (std::int32_t x = 0; x < size; ++x) {
            out.Byte(static_cast<std::int32_t>(position.PieceAt(x, y)));
        }
    }
    // A missing history is sent as a count of zero, which DecodeRequest turns into an empty list,
    // not a null one.
    const std::size_t moves = position.histories ? position.histories->size() : 0;
    out.Int32(static_cast<std::int32_t>(moves));
    for (std::size_t i = 0; i < moves; ++i) {
        const HistoryMove& move = (*position.histories)[i];
        out.Byte(static_cast<std::int32_t>(move.Side));
        out.Cell(move.from);
        out.Cell(move.to);
        out.Byte(move.turnedKingAfterMove ? 1 : 0);
        out.Int32(static_cast<std::int32_t>(move.killedPieces.size()));
        for (const HistoryMove::KilledPiece& piece : move.killedPieces) {
            out.Cell(piece.position);
            out.Byte(static_cast<std::int32_t>(piece.role));
        }
    }
    return out.Take();
}

std::optional<SearchRequest> DecodeRequest(std::span<const char> bytes) {
    Reader in(bytes);
    std::int32_t tag = 0;
    std::int32_t size = 0;
    std::int32_t flags = 0;
    std::int32_t side = 0;
    SearchRequest request;
    // The size is checked before the board is built from it: even, from 2 to 16. The think time is
    // taken as it comes; the worker clamps it before searching.
    if (!in.Byte(tag) || tag != kRequestTag || !in.Byte(size) || size < kSmallestBoard ||
        size > kLargestBoard || size % 2 != 0 || !in.Byte(flags) || flags < 0 || flags >= 1 << 6 ||
        !in.Byte(side) || !IsSide(side) || !in.Int32(request.thinkMs)) {
        return std::nullopt;
    }
    request.side = static_cast<Role>(side);
    request.position = std::make_shared<CheckersLogic>(size, RulesOf(flags));
    CheckersLogic& logic = *request.position;
    // The piece counts are not part of the message, so they start at zero and are rebuilt from the
    // cells.
    logic.redCount = 0;
    logic.blackCount = 0;
    for (std::int32_t y = 0; y < size; ++y) {
        for (std::int32_t x = 0; x < size; ++x) {
            std::int32_t role = 0;
            if (!in.Byte(role) || !IsRole(role)) {
                return std::nullopt;
            }
            const auto piece = static_cast<Role>(role);
            logic.SetPieceAt(x, y, piece);
            logic.redCount += piece == Role::RED || piece == Role::KING_RED ? 1 : 0;
            logic.blackCount += piece == Role::BLACK || piece == Role::KING_BLACK ? 1 : 0;
        }
    }
    std::int32_t moves = 0;
    // Each record takes at least ten bytes.
    if (!in.Int32(moves) || moves < 0 || static_cast<std::size_t>(moves) > in.Left() / 10) {
        return std::nullopt;
    }
    logic.histories = std::make_shared<CheckersLogic::HistoryList>();
    for (std::int32_t i = 0; i < moves; ++i) {
        HistoryMove move;
        if (!ReadHistoryMove(in, size, move)) {
            return std::nullopt;
        }
        logic.histories->push_back(std::move(move));
    }
    // Bytes after the last move mean the counts and the contents disagree, so the whole request is
    // refused.
    if (in.Left() != 0) {
        return std::nullopt;
    }
    return request;
}

// A reply is always 1 + 4 + 4 + 4 + 8 = 21 bytes, and DecodeReply accepts no other length.
std::vector<char> EncodeReply(const SearchReply& reply) {
    Writer out;
    out.Byte(kReplyTag);
    out.Int32(reply.moveIndex);
    out.Int32(reply.depth);
    out.Int32(reply.score);
    out.Uint64(reply.nodes);
    return out.Take();
}

std::optional<SearchReply> DecodeReply(std::span<const char> bytes) {
    Reader in(bytes);
    std::int32_t tag = 0;
    SearchReply reply;
    if (!in.Byte(tag) || tag != kReplyTag || !in.Int32(reply.moveIndex) || !in.Int32(reply.depth) ||
        !in.Int32(reply.score) || !in.Uint64(reply.nodes) || in.Left() != 0) {
        return std::nullopt;
    }
    return reply;
}

// The index means the same move to both programs only while GetLegalMoves lists the sequences in
// the same order for the same position, rules and side. A null list gives -1, just like a sequence
// that is not found.
std::int32_t IndexOfLegal(const CheckersLogic& position, Role side, const MoveSequence& sequence) {
    const auto legal = position.GetLegalMoves(side);
    if (!legal) {
        return -1;
    }
    const auto found = std::find(legal->begin(), legal->end(), sequence);
    return found == legal->end() ? -1 : static_cast<std::int32_t>(found - legal->begin());
}

}  // namespace draughts::worker
