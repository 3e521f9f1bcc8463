#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/GameSummary.h"
#include "rules/CheckersLogic.h"
#include "saves/GameFileReader.h"

namespace engine {
class Button;
class Image;
class Label;
class SceneObject;
class ScreenRect;
}  // namespace engine

namespace draughts {

// The Games page of the menu: the finished games of games.pdn, newest first, a screen of rows at
// a time (date and opponent, board and rules, result and moves), paged by the arrows or a drag,
// with the player's record of results over them. A tap on a row replays that game: its board,
// first / back / forward / last, the move list in step with the shown position and the result;
// "Share" hands the game's PDN text on. The file is read from its end only as far as the rows
// shown and a screen more (GameFileReader).
class GamesPage : public engine::Component {
public:
    struct Row {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::Label> top;
        engine::Handle<engine::Label> bottom;
    };

    // ---- set by the layout ----
    std::vector<Row> rows;
    engine::Handle<engine::Label> record;
    engine::Handle<engine::Label> emptyNote;
    engine::Handle<engine::Label> pageNote;
    engine::Handle<engine::Button> older;
    engine::Handle<engine::Button> newer;
    engine::Handle<engine::SceneObject> listPanel;
    engine::Handle<engine::SceneObject> replayPanel;
    // The board's square; the page fills it with cells and pieces.
    engine::Handle<engine::ScreenRect> boardArea;
    engine::Handle<engine::Label> replayTitle;
    // Lines of the move list, the move just played in brackets, set `movesWidth` design units
    // wide at `movesFontSize`; the first `movesShown` of them are used.
    std::vector<engine::Handle<engine::Label>> replayMoves;
    float movesWidth = 900.0F;
    float movesFontSize = 40.0F;
    std::size_t movesShown = 3;
    engine::Handle<engine::Label> replayStep;
    engine::Handle<engine::Label> resultNote;
    // The picture over a king, and the frame round the board.
    std::string crownPicture;
    std::string borderPicture;
    engine::Handle<engine::Label> shareNote;
    // Back to the menu's first page.
    std::function<void()> onClose;
    // Starts a two-player game (the position waits in StartPosition).
    std::function<void()> onPlay;

    // Fills the page from the file (read afresh) and shows the list.
    void Open();
    // The back key: the replay closes to the list, the list to the menu. False when the page is
    // not shown.
    bool CloseTopmost();
    void ShowOlder();
    void ShowNewer();
    // A press on the list begins a drag; rows moved by a drag of `pixels` (window pixels, down
    // positive) on the list.
    void BeginDrag();
    void DragBy(float pixels);
    // The row tapped: its game replayed (a tap that ended a drag opens nothing).
    void OpenRow(std::size_t row);

    // ---- the replay ----
    void First();
    void Back();
    void Forward();
    void Last();
    void Share();
    // Another room for the move list (the window's shape changed): the lines used, their width
    // and their type size; a replay shown is set anew.
    void SetMoveLines(std::size_t lines, float width, float fontSize);
    // A two-player game from the position shown; the record stays as it is.
    void PlayFromHere();
    void CloseReplay();

    // What is shown: the index of the first row's game (0 the newest), the game replayed and its
    // position (plies played).
    std::size_t FirstShown() const { return first_; }
    std::size_t KnownGames() const { return reader_ ? reader_->KnownCount() : 0; }
    std::optional<std::size_t> ReplayedGame() const { return replayed_; }
    std::size_t ReplayPly() const { return ply_; }
    std::size_t ReplayPlies() const { return plies_.size(); }
    const CheckersLogic* ReplayPosition() const { return position_ ? &*position_ : nullptr; }
    std::optional<std::string> ReplayText() const { return replayText_; }
    // Where the last Share wrote its file (desktop).
    const std::string& SharedPath() const { return sharedPath_; }

protected:
    // Shown: the file is read afresh.
    void onEnable() override { Open(); }

private:
    const GameSummary* Summary(std::size_t index);
    void ShowRows();
    void ShowReplay();
    // The replay's board as the game draws its own: the player's board skin (a tile of 2 x 2
    // cells, its lower-left cell the dark playable one) under the player's and the opponent's
    // piece skins, RED's side at the bottom, in the board's frame.
    void DrawBoard();
    // The board's widgets, made once for the largest board.
    void MakeBoardWidgets();

    std::unique_ptr<GameFileReader> reader_;
    std::map<std::size_t, GameSummary> summaries_;
    std::size_t first_ = 0;
    float drag_ = 0.0F;
    bool dragged_ = false;
    std::optional<std::size_t> replayed_;
    std::optional<std::string> replayText_;
    std::vector<std::string> plies_;
    std::size_t ply_ = 0;
    std::optional<CheckersLogic> position_;
    Role toMove_ = Role::NONE;
    std::optional<RuleSet> rules_;
    std::int32_t numberingSize_ = 8;
    engine::Handle<engine::Image> frame_;
    std::vector<engine::Handle<engine::Image>> tiles_;
    // Plain cells, drawn only when the board skin has no picture.
    std::vector<engine::Handle<engine::Image>> cells_;
    std::vector<engine::Handle<engine::Image>> pieces_;
    std::vector<engine::Handle<engine::Image>> crowns_;
    std::string sharedPath_;
};

}  // namespace draughts
