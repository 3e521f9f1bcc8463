/*
 * Shows the recorded games as a paged list and replays a chosen one on a small board. Open makes a
 * fresh reader and resets the list; Summary then parses games on demand and caches those near the
 * rows shown. The paging and drag methods change first_ and redraw through ShowRows, while the
 * replay buttons change ply_ and redraw through ShowReplay, which ends in DrawBoard. OpenRow fills
 * the replay's state and CloseReplay clears the parts that Share and PlayFromHere test before
 * acting. Widgets are reached through handles that are checked at use, so a missing one is mostly
 * just skipped.
 */
#include "game/GamesPage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Paths.h"
#include "engine/services/SystemShare.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/world/PictureStore.h"
#include "game/MoveListText.h"
#include "game/StartPosition.h"
#include "rules/PdnReplay.h"
#include "saves/GameModeNames.h"
#include "saves/GameRecord.h"
#include "settings/GameController.h"
#include "settings/ResultRecord.h"

namespace draughts {

namespace {

constexpr std::size_t kLargestBoard = 10;
constexpr engine::Color kLightCell = engine::Color::FromBytes(226, 185, 127);
constexpr engine::Color kDarkCell = engine::Color::FromBytes(106, 64, 38);
constexpr engine::Color kFrameColour = engine::Color::FromBytes(62, 38, 22);
// The frame is this many cells wider than the board.
constexpr float kFrameMargin = 0.1F;

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* live = label.Get()) {
        live->SetText(text);
    }
}

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.Get()) {
        live->SetActive(shown);
    }
}

// The first four entries of kGameModeNames must stay in the order of kLabels, as they are matched
// by index alone; "TWOPLAYER" is matched by name wherever it stands. Another name keeps its first
// letter and has the rest lowered, so it must not be empty.
std::string ModeLabel(std::size_t index) {
    static const char* const kLabels[] = {"Easy", "Medium", "Hard", "Expert"};
    const std::string_view name = kGameModeNames[index];
    if (name == "TWOPLAYER") {
        return "Two players";
    }
    if (index < std::size(kLabels)) {
        return kLabels[index];
    }
    std::string label(name);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(label.begin() + 1, label.end(), label.begin() + 1,
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return label;
}

// "Easy 2-1-0   Medium 0-0-0 ..." (won-lost-drawn) for every mode.
std::string RecordText() {
    std::string text = "Won-lost-drawn:";
    for (std::size_t i = 0; i < std::size(kGameModeNames); ++i) {
        // The index serves both as the position in kGameModeNames and as the GameModeType value,
        // so the two must keep the same order.
        const ResultCounts counts = ResultRecord::CountsFor(static_cast<GameModeType>(i));
        text += "  " + ModeLabel(i) + " " + std::to_string(counts.wins) + "-" +
                std::to_string(counts.losses) + "-" + std::to_string(counts.draws);
    }
    return text;
}

// The time as a file name wants it: "20270102-153012".
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The Windows call takes the result first and the time second, the reverse of localtime_r.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

// Indices count from the newest game, so a game added to the file shifts them all; cached
// summaries and the scroll position are therefore dropped together with the old reader.
// CloseReplay comes last because it draws the rows from the state reset here.
void GamesPage::Open() {
    reader_ = std::make_unique<GameFileReader>(GameRecordPath(engine::PersistentDataPath()));
    summaries_.clear();
    first_ = 0;
    drag_ = 0.0F;
    dragged_ = false;
    SetText(record, RecordText());
    CloseReplay();
}

// Closes one layer a call. True means that the key was used up, even when no onClose is set.
bool GamesPage::CloseTopmost() {
    if (!Object().ActiveInHierarchy()) {
        return false;
    }
    if (replayed_) {
        CloseReplay();
        return true;
    }
    if (onClose) {
        onClose();
    }
    return true;
}

// Returns a pointer into summaries_, or null when there is no reader, no text at this index or no
// game in the text. Failures are not cached, so the next call tries again. The pointer lasts until
// its entry is dropped by a later call that loads another game, or by Open.
const GameSummary* GamesPage::Summary(std::size_t index) {
    const auto found = summaries_.find(index);
    if (found != summaries_.end()) {
        return &found->second;
    }
    if (!reader_) {
        return nullptr;
    }
    const std::optional<std::string> text = reader_->GameText(index);
    if (!text) {
        return nullptr;
    }
    std::optional<GameSummary> summary = SummarizeGame(*text);
    if (!summary) {
        return nullptr;
    }
    // Only the games near the rows shown are kept.
    const std::size_t keep = 3 * std::max<std::size_t>(rows.size(), 1);
    std::erase_if(summaries_, [&](const auto& entry) {
        return entry.first + keep < first_ || entry.first > first_ + keep;
    });
    // Inserted after the clearing, so the entry returned survives even when its index lies outside
    // the kept range.
    return &summaries_.emplace(index, std::move(*summary)).first->second;
}

void GamesPage::ShowRows() {
    const std::size_t screen = rows.size();
    // The rows shown and a screen more, so that the arrows know whether there are older games.
    const std::size_t known = reader_ ? reader_->FindGames(first_ + 2 * screen) : 0;
    for (std::size_t i = 0; i < screen; ++i) {
        // Indices past the known games are not asked for; those rows are hidden, as is a row whose
        // game gives no summary.
        const GameSummary* summary = first_ + i < known ? Summary(first_ + i) : nullptr;
        engine::Button* button = rows[i].button.Get();
        if (button == nullptr) {
            continue;
        }
        button->Object().SetActive(summary != nullptr);
        if (summary != nullptr) {
            SetText(rows[i].top, summary->date + "   " + summary->opponent);
            SetText(rows[i].bottom, summary->board + "   " + summary->result + "   " +
                                        std::to_string(summary->moves) +
                                        (summary->moves == 1 ? " move" : " moves"));
        }
    }
    if (engine::Label* note = emptyNote.Get()) {
        note->Object().SetActive(known == 0);
    }
    const bool all = reader_ && reader_->ReachedStart();
    std::string page;
    // With 5 rows, first_ = 5 and 12 known games this reads "Games 6-10 of 12". A "+" follows
    // while the reader has not reached the start of the file, since the count may still grow.
    if (known > 0) {
        page = "Games " + std::to_string(first_ + 1) + "-" +
               std::to_string(std::min(first_ + screen, known)) + " of " + std::to_string(known) +
               (all ? "" : "+");
    }
    SetText(pageNote, page);
    if (engine::Button* up = newer.Get()) {
        up->SetInteractable(first_ > 0);
    }
    if (engine::Button* down = older.Get()) {
        down->SetInteractable(first_ + screen < known);
    }
}

// Goes on by a whole screen, and only if a game lies beyond the rows shown. With 12 games and 5
// rows first_ goes 0, 5, 10 and stops there, the last screen holding two games.
void GamesPage::ShowOlder() {
    const std::size_t screen = rows.size();
    const std::size_t known = reader_ ? reader_->FindGames(first_ + 2 * screen) : 0;
    if (first_ + screen < known) {
        first_ += screen;
        ShowRows();
    }
}

void GamesPage::ShowNewer() {
    // Taking off at most first_ itself keeps the unsigned index from wrapping: from 3 with 5 rows
    // it goes to 0.
    first_ -= std::min(first_, rows.size());
    ShowRows();
}

// Needed at each press: a drag that ends without a tap on a row leaves dragged_ set, and the next
// tap would be swallowed.
void GamesPage::BeginDrag() {
    drag_ = 0.0F;
    dragged_ = false;
}

void GamesPage::DragBy(float pixels) {
    const engine::Button* button = rows.empty() ? nullptr : rows.front().button.Get();
    // At least one pixel, so that the loops below make progress on a row that has no height yet;
    // 100 stands in when there is no row to measure.
    const float rowHeight =
        button != nullptr ? std::max(1.0F, engine::ScreenAreaOf(button->Object()).h) : 100.0F;
    // Movement gathers over calls and the part short of a row is carried on. With rows 80 pixels
    // high, a drag_ of -200 gives two steps and leaves -40.
    drag_ += pixels;
    // A quarter of a row separates a drag from an unsteady tap: with 80 pixel rows, anything over
    // 20 counts. The flag stays set even if the finger returns.
    if (std::fabs(drag_) > rowHeight * 0.25F) {
        dragged_ = true;
    }
    bool moved = false;
    // A finger moving up brings older games up.
    while (drag_ <= -rowHeight) {
        // The distance is used up even when the list cannot move, so a pull past the end builds no
        // backlog to undo before the list answers the other way.
        drag_ += rowHeight;
        const std::size_t known = reader_ ? reader_->FindGames(first_ + 2 * rows.size()) : 0;
        if (first_ + rows.size() < known) {
            ++first_;
            moved = true;
        }
    }
    while (drag_ >= rowHeight) {
        drag_ -= rowHeight;
        if (first_ > 0) {
            --first_;
            moved = true;
        }
    }
    // One redraw covers all the steps of this call.
    if (moved) {
        ShowRows();
    }
}

void GamesPage::OpenRow(std::size_t row) {
    // The tap that ends a drag is swallowed once; clearing the flag lets the next one open a row.
    if (dragged_) {
        dragged_ = false;
        return;
    }
    const std::size_t index = first_ + row;
    const GameSummary* summary = Summary(index);
    if (summary == nullptr || !reader_) {
        return;
    }
    replayed_ = index;
    // The record's text is kept as read, so Share passes on the whole game whatever ply is shown.
    replayText_ = reader_->GameText(index);
    plies_.clear();
    for (const PdnGame::Move& move : summary->game.moves) {
        plies_.push_back(move.text);
    }
    SetText(replayTitle, summary->date + "   " + summary->opponent + "\n" + summary->board);
    SetText(resultNote, "Result: " + summary->result);
    SetShown(listPanel, false);
    SetShown(replayPanel, true);
    SetText(shareNote, "");
    // ply_ counts the moves played: 0 is the start and plies_.size() the end. It must be set
    // before ShowReplay, as the value left by a longer game could lie past the end of plies_.
    ply_ = 0;
    ShowReplay();
}

// Serves Open as well, to bring the page to its list state. With the text and position gone, Share
// and PlayFromHere do nothing; plies_ and ply_ keep their old values until OpenRow sets them
// again.
void GamesPage::CloseReplay() {
    replayed_.reset();
    replayText_.reset();
    position_.reset();
    SetShown(replayPanel, false);
    SetShown(listPanel, true);
    ShowRows();
}

void GamesPage::First() {
    ply_ = 0;
    ShowReplay();
}

void GamesPage::Back() {
    // Takes off nothing at 0, where the unsigned count would wrap.
    ply_ -= std::min<std::size_t>(ply_, 1);
    ShowReplay();
}

void GamesPage::Forward() {
    ply_ = std::min(ply_ + 1, plies_.size());
    ShowReplay();
}

void GamesPage::Last() {
    ply_ = plies_.size();
    ShowReplay();
}

// Rebuilds the whole view from ply_ by replaying the game from its beginning, so stepping back
// needs no undo and every button can end here.
void GamesPage::ShowReplay() {
    const GameSummary* summary = replayed_ ? Summary(*replayed_) : nullptr;
    if (summary == nullptr) {
        return;
    }
    // Works on a copy, since cutting the moves in the cached summary would lose the rest of the
    // game. The min keeps resize from adding empty moves.
    PdnGame upTo = summary->game;
    upTo.moves.resize(std::min(ply_, upTo.moves.size()));
    PdnReplay replay = ReplayPdn(upTo);
    position_ = std::move(replay.final);
    toMove_ = replay.toMove;
    // Cleared first so that the rules of the position shown before cannot linger when this replay
    // has no setup.
    rules_.reset();
    if (replay.setup) {
        rules_ = replay.setup->rules;
        // Without a final position the setup's start is shown, with its own side to move. If the
        // setup is missing too, position_ stays empty and DrawBoard hides the board.
        if (!position_) {
            position_ = replay.setup->start.Clone();
            toMove_ = replay.setup->toMove;
        }
    }
    // "After 12. 11-15" or "After 12... 23-19", numbered as the list below.
    const std::size_t total = (plies_.size() + 1) / 2;
    const std::string ofAll = " (" + std::to_string(total) + (total == 1 ? " move)" : " moves)");
    // Ply 23 gives (23 + 1) / 2 = 12 and is odd, so "After 12. " with plies_[22]; ply 24 also
    // gives 12 but is even, so "After 12... " with plies_[23]. Ply 0 is split off because it has
    // no move before it.
    SetText(replayStep, ply_ == 0 ? "Start of the game" + ofAll
                                  : "After " + std::to_string((ply_ + 1) / 2) +
                                        (ply_ % 2 == 1 ? ". " : "... ") + plies_[ply_ - 1] + ofAll);
    // The moves in pairs, the one just played in brackets, the lines round it.
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < plies_.size(); i += 2) {
        std::string pair = std::to_string(i / 2 + 1) + ".";
        for (std::size_t j = i; j < std::min(i + 2, plies_.size()); ++j) {
            // j counts from 0 and ply_ from 1, so at ply 3 the move at j = 2 is marked, the first
            // of pair 2.
            pair += j + 1 == ply_ ? " [" + plies_[j] + "]" : " " + plies_[j];
        }
        pairs.push_back(pair);
    }
    // Wrapped anew for each ply, because the brackets add to the estimated width and can shift the
    // line breaks.
    const std::vector<std::string> lines = WrapPairs(pairs, movesWidth, movesFontSize);
    std::size_t current = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The bracket doubles as the marker for the current line. At ply 0 there is none, and the
        // list stays at its top.
        if (lines[i].find('[') != std::string::npos) {
            current = i;
        }
    }
    const std::size_t shown = std::min(movesShown, replayMoves.size());
    const std::size_t top = lines.size() <= shown ? 0
                                                  : std::min(current - std::min(current, shown / 2),
                                                             lines.size() - shown);
    for (std::size_t i = 0; i < replayMoves.size(); ++i) {
        // Labels without a line are emptied, or text from an earlier ply would remain.
        SetText(replayMoves[i], i < shown && top + i < lines.size() ? lines[top + i] : "");
    }
    DrawBoard();
}

// The new values are stored before the redraw, since ShowReplay wraps by them. More lines than
// there are labels is allowed, as ShowReplay takes the smaller number.
void GamesPage::SetMoveLines(std::size_t lines, float width, float fontSize) {
    movesShown = lines;
    movesWidth = width;
    movesFontSize = fontSize;
    for (std::size_t i = 0; i < replayMoves.size(); ++i) {
        if (engine::Label* line = replayMoves[i].Get()) {
            line->SetFontSize(fontSize);
            line->Object().SetActive(i < lines);
        }
    }
    if (replayed_) {
        ShowReplay();
    }
}

// Does its work once: filled tiles_ mark the widgets as made, and a missing board area leaves them
// for a later call. DrawBoard then only shows, hides and places them.
void GamesPage::MakeBoardWidgets() {
    engine::ScreenRect* area = boardArea.Get();
    if (area == nullptr || !tiles_.empty()) {
        return;
    }
    const auto add = [&](std::string name, engine::SceneObject& parent) -> engine::Image& {
        engine::SceneObject& object = parent.CreateChild(std::move(name));
        object.AddComponent<engine::ScreenRect>();
        auto& image = object.AddComponent<engine::Image>();
        image.SetReceivesInput(false);
        return image;
    };
    engine::Image& frame = add("Frame", area->Object());
    frame.SetPicture(engine::PictureStore::Load(borderPicture));
    if (!frame.Picture()) {
        frame.SetColour(kFrameColour);
    }
    frame_ = engine::HandleTo(frame);
    // A tile covers 2 x 2 cells, so a 10x10 board needs 100 / 4 = 25.
    for (std::size_t i = 0; i < kLargestBoard * kLargestBoard / 4; ++i) {
        tiles_.push_back(engine::HandleTo(add("Tile", area->Object())));
    }
    for (std::size_t i = 0; i < kLargestBoard * kLargestBoard; ++i) {
        cells_.push_back(engine::HandleTo(add("Cell", area->Object())));
    }
    for (std::size_t i = 0; i < kLargestBoard * kLargestBoard; ++i) {
        engine::Image& piece = add("Piece", area->Object());
        pieces_.push_back(engine::HandleTo(piece));
        // The crown is a child that fills its piece, so it takes the piece's place. pieces_,
        // crowns_ and cells_ share one index per square.
        engine::Image& crown = add("Crown", piece.Object());
        crown.SetPicture(engine::PictureStore::Load(crownPicture));
        crown.Object().GetComponent<engine::ScreenRect>()->Fill();
        crowns_.push_back(engine::HandleTo(crown));
    }
}

void GamesPage::DrawBoard() {
    MakeBoardWidgets();
    // Without a position size is 0, which hides every widget below and leaves logic unread, as no
    // square then counts as used.
    const CheckersLogic* logic = position_ ? &*position_ : nullptr;
    const int size = logic != nullptr ? logic->BoardSize() : 0;
    const GameController& state = GameController::Instance();
    // At least 1, as the places below are divided by it.
    const float n = static_cast<float>(std::max(size, 1));
    // Corners are fractions of the board area, so the board scales with it: on 8x8 the cell at (2,
    // 0) spans 0.25 to 0.375 across. Placing also shows the image, so the loops hide each one
    // first.
    const auto place = [](engine::Image& image, engine::Vec2 low, engine::Vec2 high) {
        image.Object().GetComponent<engine::ScreenRect>()->Place(low, high, {0.5F, 0.5F}, {}, {});
        image.Object().SetActive(true);
    };
    // The frame reaches a twentieth of a cell past the board, as the game's does.
    const float rim = kFrameMargin * 0.5F / n;
    if (engine::Image* frame = frame_.Get()) {
        frame->Object().SetActive(size > 0);
        if (size > 0) {
            place(*frame, {-rim, -rim}, {1.0F + rim, 1.0F + rim});
        }
    }
    const engine::PictureRef skin = state.GetCurrentBoardSkinSprite();
    // 4 on an 8x8 board with a skin. Without a skin, or on an odd size that 2 x 2 tiles cannot
    // cover, it is 0 and the plain cells are drawn.
    const int tilesAcross = skin && size % 2 == 0 ? size / 2 : 0;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        engine::Image* tile = tiles_[i].Get();
        if (tile == nullptr) {
            continue;
        }
        // The widgets keep the row length of the largest board whatever the size shown: tile 7 is
        // x = 2, y = 1, and below cell 23 is x = 3, y = 2.
        const int x = static_cast<int>(i % (kLargestBoard / 2));
        const int y = static_cast<int>(i / (kLargestBoard / 2));
        tile->Object().SetActive(false);
        if (x < tilesAcross && y < tilesAcross) {
            tile->SetPicture(skin);
            place(*tile, {2.0F * static_cast<float>(x) / n, 2.0F * static_cast<float>(y) / n},
                  {2.0F * static_cast<float>(x + 1) / n, 2.0F * static_cast<float>(y + 1) / n});
        }
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const int x = static_cast<int>(i % kLargestBoard);
        const int y = static_cast<int>(i / kLargestBoard);
        const bool used = x < size && y < size;
        engine::Image* cell = cells_[i].Get();
        engine::Image* piece = pieces_[i].Get();
        if (cell == nullptr || piece == nullptr) {
            continue;
        }
        cell->Object().SetActive(false);
        piece->Object().SetActive(false);
        if (!used) {
            continue;
        }
        // RED's side at the bottom, as on the game screen.
        const engine::Vec2 low{static_cast<float>(x) / n, static_cast<float>(y) / n};
        const engine::Vec2 high{static_cast<float>(x + 1) / n, static_cast<float>(y + 1) / n};
        if (tilesAcross == 0) {
            cell->SetColour((x + y) % 2 == 0 ? kDarkCell : kLightCell);
            place(*cell, low, high);
        }
        const Role role = logic->PieceAt(x, y);
        if (role == Role::NONE) {
            continue;
        }
        const bool red = SideOf(role) == Role::RED;
        piece->SetPicture(red ? state.GetCurrentPlayerSkinSprite()
                              : state.GetCurrentOpponentSkinSprite());
        if (!piece->Picture()) {
            piece->SetColour(red ? engine::Color::FromBytes(216, 49, 44)
                                 : engine::Color::FromBytes(52, 53, 61));
        }
        // A piece picture covers its cell, as on the game's board.
        place(*piece, low, high);
        if (engine::Image* crown = crowns_[i].Get()) {
            crown->Object().SetActive(role == Role::KING_RED || role == Role::KING_BLACK);
        }
    }
}

void GamesPage::PlayFromHere() {
    // A new game needs the position, its rules and a side to move; if one is missing the press
    // does nothing.
    if (!position_ || !rules_ || (toMove_ != Role::RED && toMove_ != Role::BLACK)) {
        return;
    }
    CheckersLogic logic = position_->Clone();
    logic.Copy(*position_);
    // Offered before onPlay, because the game started there takes up the waiting position. It gets
    // its own copy, so the replay keeps position_.
    OfferStartPosition({std::move(logic), toMove_, *rules_});
    if (onPlay) {
        onPlay();
    }
}

void GamesPage::Share() {
    if (!replayText_) {
        return;
    }
    const std::string name = "game-" + Stamp() + ".pdn";
    // Where files can be shared this branch ends the call, and sharedPath_ is left as it was.
    // Otherwise the game is written beside the game record.
    if (engine::CanShareFiles()) {
        const bool shared = engine::ShareFile(name, *replayText_);
        SetText(shareNote, shared ? "Shared" : "Could not share the game");
        return;
    }
    const std::filesystem::path path =
        GameRecordPath(engine::PersistentDataPath()).parent_path() / name;
    const engine::WriteResult written = engine::WriteFileAtomically(path, *replayText_);
    if (!written.ok) {
        engine::Log::Warning("the shared game could not be written to " + path.string() + ": " +
                             written.error);
        SetText(shareNote, "Could not write the game");
        return;
    }
    sharedPath_ = path.string();
    // A failed copy is no error: the file exists, and the note then shows the path without
    // "(copied)".
    const bool copied = engine::CopyToClipboard(sharedPath_);
    SetText(shareNote, sharedPath_ + (copied ? " (copied)" : ""));
}

}  // namespace draughts
