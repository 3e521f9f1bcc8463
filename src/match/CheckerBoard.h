#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/MinimaxAgents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/world/Picture.h"
#include "engine/world/Sprite.h"
#include "match/BackgroundThread.h"
#include "match/MasterPlayer.h"
#include "rules/CheckersLogic.h"
#include "settings/GameTypes.h"

namespace engine {
class SceneObject;
}

namespace draughts {

class Hint;
class MoveMarks;
class Piece;

// One match on screen: the board object's component. It owns the match's rules engine and the
// computer player, decides whose turn it is, runs the computer's search on a background thread
// and plays its result, turns taps into selections and moves with their cell markers, animates
// the pieces, undoes moves, spots repeated moves, and reports what the game screen shows through
// seven callbacks (each may stay empty).
//
// The human always moves the RED side of the logic; the side chosen in the settings only decides
// who opens. Everything runs on the frame thread except the search, which works on its own copy
// of the position and shares ownership of all it writes, so a board discarded mid-search frees
// nothing under it; its result is then simply never read.
//
// The turn flow lives in CheckerBoard.cpp, taps and markers in CheckerBoardInput.cpp, pieces and
// their animation in CheckerBoardPieces.cpp, the view of an earlier position in
// CheckerBoardView.cpp.
class CheckerBoard : public engine::Component {
public:
    using Role = CheckersLogic::Role;

    enum class GameType : std::int32_t {
        PvP = 0,      // two people on one device
        VsRobot = 1,  // a person against the computer
    };

    using UpdateMoveCountVisuallyDelegate =
        std::function<void(int playerMoveCount, int AIMoveCount)>;
    using UpdateScoreVisuallyDelegate = std::function<void(int playerScore, int AiScore)>;
    using UpdateCurrentTurnVisuallyDelegate = std::function<void(bool player, bool AI)>;
    using GameStartedDelegate = std::function<void()>;
    using EndGameDelegate = std::function<void(Role winSide)>;
    using SuggestDrawDelegate = std::function<void()>;
    using StoreSnapShotDelegate = std::function<void(const std::shared_ptr<CheckersLogic>& snapshot,
                                                     int moveRed, int moveBlack)>;

    // What one search reads and writes. The thread holds it by value, so all of it outlives the
    // board if need be: the agent and the two outputs are shared with the board, and the position
    // is the thread's own copy of the live logic, taken on the frame thread as the search starts.
    struct AiSearchJob {
        std::shared_ptr<MinimaxAgents> agent;
        std::shared_ptr<const CheckersLogic> position;
        std::shared_ptr<MoveSequence> moves;
        std::shared_ptr<std::atomic<bool>> done;
    };
    using AiThreadEntry = std::function<void(const AiSearchJob& job)>;

    // The level of MASTER, whose moves come from the MasterPlayer.
    static constexpr int kMasterLevel = 4;
    // Game time between the start of the computer's turn and the start of its search.
    static constexpr float kAiStartDelay = 0.3F;
    // Game time of one leg of a move, and of the shrinking of a captured piece.
    static constexpr float kMoveLegDuration = 0.4F;
    // Where spare and captured pieces wait, off the board.
    static constexpr std::int32_t kParkingCell = 99;
    // Drawing orders of a piece at rest and while it moves over the others.
    static constexpr int kPieceOrder = 1;
    static constexpr int kMovingPieceOrder = 2;
    // The computer's moves that go on repeating after a draw offer before it is made again.
    static constexpr int kRepeatsBeforeNewOffer = 10;

    // ---- callbacks, attached by the game manager ----
    UpdateMoveCountVisuallyDelegate UpdateMoveCountVisually;
    UpdateScoreVisuallyDelegate UpdateScoreVisually;
    UpdateCurrentTurnVisuallyDelegate updateCurrentTurnVisually;
    GameStartedDelegate GameStarted;
    EndGameDelegate EndGame;
    SuggestDrawDelegate SuggestDrawGame;
    StoreSnapShotDelegate StoreSnapshot;
    // Told when a tap is refused because a capture is due (the pieces that must capture pulse
    // as it is told); may stay empty.
    std::function<void()> MustCapture;

    // ---- set by the board template ----
    // The frame around the board, sized by the game manager.
    engine::Handle<engine::Sprite> Border;
    // Template paths of a red and a black piece and of a cell marker.
    std::string RedPieceTemplate;
    std::string BlackPieceTemplate;
    std::string HintTemplate;
    // The board pictures; the game manager picks one by skin index.
    std::vector<engine::PictureRef> BoardSprite;

    // ---- the match ----
    std::shared_ptr<CheckersLogic> logic;
    GameType Mode = GameType::PvP;
    int AILevel = 0;
    RuleSet Rules;
    Role CurrentTurn = Role::RED;
    Role PlayerSide = Role::RED;
    std::vector<engine::Handle<Piece>> RedPieces;
    std::vector<engine::Handle<Piece>> BlackPieces;
    // Indexed [x][y]; a cell holds a marker exactly when x + y is even.
    std::vector<std::vector<engine::Handle<Hint>>> hints;
    // The selected start cell; (-1, -1) when none.
    Position selectedPieceIndex;
    // The legal sequences at the start of the latest human turn; empty when the side had none.
    std::optional<std::vector<MoveSequence>> legalsMoves;
    bool showHint = true;
    int boardSize = 8;
    engine::Vec2 boardOffset;
    engine::Vec2 pieceOffset{0.5F, 0.5F};
    bool isPlaying = false;
    std::shared_ptr<MinimaxAgents> randomAI;
    std::vector<engine::Handle<Hint>> errorsHintObject;
    BackgroundThread AiThread;
    AiThreadEntry AiThreadStart;
    // Set (release) by the search thread once AiMoves holds its result; read with acquire.
    std::shared_ptr<std::atomic<bool>> ThreadEnd = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<MoveSequence> AiMoves = std::make_shared<MoveSequence>();
    bool PlayerGoFirst = false;
    // The side to move in a position handed to the board before GenerateBoard (RED when none).
    std::optional<Role> StartTurn;
    int moveRed = 0;
    int moveBlack = 0;
    bool canUndo = false;
    // Kept as the board's repetition counter, which the game never reads: the shared repetition
    // test (rules/RepetitionCheck.h) keeps its own count.
    int repeatCount = 0;
    bool shouldCheckDraw = true;
    bool gameStarted = false;

    bool CanUndo() const { return canUndo; }
    bool ShowHint() const { return showHint; }
    void SetShowHint(bool value) { showHint = value; }

    // ---- called by the game manager ----

    // Mode, rules and an optional stored position; returns this board. In two-player mode a
    // stored position is ignored.
    CheckerBoard& Set(GameModeType mode, const RuleSet& rules, Role playAs,
                      std::shared_ptr<CheckersLogic> storedLogic, int _moveRed, int _moveBlack);
    // Lays out the pieces and markers for `boardSize` and starts the first turn.
    void GenerateBoard();
    // While a human is to move and has not yet moved: takes back the last move in a two-player
    // game, the computer's reply and the human's move before it in a game against the computer.
    void Undo();
    // New rule flags for the game in progress; they govern from the next turn's move list.
    void ApplyNewRules(const RuleSet& rules);
    void pauseGame() { isPlaying = false; }
    void unpauseGame() { isPlaying = true; }
    // New pictures for every piece of each side, parked ones included.
    void UpdatePieceSkin(const engine::PictureRef& RedSide, const engine::PictureRef& BlackSide);

    // ---- turn flow ----
    void DoStartTurn();
    void DoEndTurn();
    // Commits a sequence: plays it on the logic at once, then animates it; the turn ends on
    // arrival.
    void MakeSequenceMove(const MoveSequence& moveList);
    // Starts the computer's search kAiStartDelay seconds of game time from now. The wait goes on
    // while the match is paused and while the board object is inactive (the settings page hides
    // it): the search then starts on the board's first frame after the wait, never later.
    void StartAi();
    // The search thread's work: the agent's choice for the job's position into job.moves, then
    // job.done.
    static void calculateNextMoveAi(const AiSearchJob& job);
    void checkDrawGame();
    bool checkRepeatMove();
    void updateGameStarted();

    // ---- taps and markers ----
    // A press at `hitPoint`, in the board object's own frame.
    void ProcessBoard(engine::Vec2 hitPoint);
    void SelectPiece(int x, int y);
    bool MakeMove(int fromX, int fromY, int toX, int toY);
    void ShowHintsLegalsMove();
    void ShowHintMove(const CheckersMove& move, bool isFirstStep);
    // Every cell strictly between the two ends of a diagonal step.
    static std::vector<Position> GetCellBetweenMove(const CheckersMove& move);
    void clearHint();
    void clearErrorsHint();
    void GenerateHintsTile(int x, int y);

    // ---- pieces ----
    void GeneratePiece(int x, int y, const std::string& pieceTemplate,
                       std::vector<engine::Handle<Piece>>& piecePools, bool king);
    // Puts `p` at the centre of cell (x, y) at once; a piece also records the cell.
    void MovePiece(engine::SceneObject& p, int x, int y);
    // The piece standing on (x, y), or nullptr.
    Piece* getPiece(int x, int y) const;
    // The centre of the cell (position.x, position.y), z = 0.
    engine::Vec3 ConvertToBoardPosition(engine::Vec3 position) const;
    void UpdateMakeSequenceMoveVisually(const MoveSequence& moveList);
    void MovePieceWithPath(engine::SceneObject& p, const std::vector<engine::Vec3>& path,
                           std::function<void()> onComplete);
    // Shrinks away the piece on (x, y) and parks it; an empty tween when no piece stands there.
    engine::Tween KillPiece(int x, int y);
    void RefreshBoardAfterUndo();
    // Stands the pieces where `position` has them (crowned as it has them), every other piece
    // parked; the pools grow when the position holds more pieces than they do.
    void PlacePieces(const CheckersLogic& position);

    // The clock of the move animations: it advances only while the match is not paused.
    engine::ManualClock& AnimationClock() { return animationClock_; }
    // True from the start of a human turn until that human commits a move.
    bool AcceptsTaps() const { return acceptingTaps_; }
    // The computer is to move (in a game against it).
    bool IsComputerTurn() const { return Mode == GameType::VsRobot && CurrentTurn != PlayerSide; }
    // The computer is to move and has not yet started its move.
    bool IsComputerThinking() const { return IsComputerTurn() && !moving_; }
    // A committed sequence is still on its way: its record is in the logic, its piece not yet
    // where it lands.
    bool IsMoving() const { return moving_; }
    // The sequence played last, as the board shows it (empty when none is shown).
    const MoveSequence& LastSequence() const { return lastSequence_; }
    // A suggested move has been shown in this match.
    bool SuggestionUsed() const { return suggestionUsed_; }

    // ---- the suggested move (CheckerBoardSuggestion.cpp) ----
    // A suggestion may be asked for: the side to move is a person who may tap and none is being
    // found.
    bool CanSuggest() const {
        return acceptingTaps_ && isPlaying && !suggestionPending_ && !viewedPlies_;
    }
    // Asks the strongest player for the best sequence of the side to move
    // (MasterPlayer::kSuggestionThinkMs); the board shows it with the route marks once found.
    // False when CanSuggest() is not true.
    bool RequestSuggestion();
    bool SuggestionPending() const { return suggestionPending_; }
    // The suggestion on the board; empty when none is shown.
    const MoveSequence& ShownSuggestion() const { return shownSuggestion_; }
    // Takes the suggestion away (and drops one still being found): the next tap, a move or an
    // undo does.
    void ClearSuggestion();

    // ---- looking back at a move (CheckerBoardView.cpp) ----
    // Shows the position after the first `plies` sequences of the history, as a view only: the
    // logic, the turn, the counters and the history stay as they are; the pieces stand as in
    // that position, its last sequence is marked as the last move, and the markers, the routes
    // and the suggestion go. While a view is shown the match stands still: no tap plays, the
    // computer's move waits (its search may go on), and the next press on the board returns to
    // the game. Another view may replace it. Refused (false) while a sequence is on its way, for
    // more plies than the history holds and for a history that cannot be taken back that far.
    bool ShowPositionAfter(std::size_t plies);
    // The game's own position again: its pieces, its last move, and the markers and selection of
    // the turn as they were. Nothing when no view is shown.
    void ReturnToGame();
    bool IsViewing() const { return viewedPlies_.has_value(); }
    // The plies of the position shown, while a view is shown.
    std::optional<std::size_t> ViewedPlies() const { return viewedPlies_; }

protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onFrame() override;

private:
    // The press of this frame, if any, as a world point on the board's hit area; releases clear
    // the error markers on the way.
    std::optional<engine::Vec3> ReadPress();
    // The marker of (x, y), or nullptr when the cell has none.
    Hint* HintAt(int x, int y) const;
    // The wait of StartAi, for what is left of it; a routine ends when its owner is deactivated.
    void WaitForSearch(float seconds);
    void StartSearch();
    void ApplyAiResult();
    void SetMarkersShown(bool shown);
    // The board's own marks beside its markers (made with the board).
    MoveMarks* Marks() const;
    void ShowLastSequence(MoveSequence sequence);
    // A tap that selected nothing: why, when a capture is due; a flash of a piece that cannot go.
    void ExplainRefusedTap(int x, int y, bool cancelledSelection);
    // The routes of the selected piece still open: all of them, or those through the landing
    // cells tapped since it was selected.
    std::vector<MoveSequence> RemainingRoutes() const;
    // A tap on a cell where some remaining routes land on their way narrows the choice to them,
    // and plays the first when they all end on the same cell; a tap on a cell that every
    // remaining route passes over keeps the choice. False when the tap leaves every route.
    bool NarrowRoutes(int toX, int toY);
    void ShowRemainingRoutes();

    engine::ManualClock animationClock_;
    bool acceptingTaps_ = false;
    // The computer's turn has begun and its search has not started yet.
    bool searchPending_ = false;
    double searchWaitBegan_ = 0.0;
    engine::Routine searchWait_;
    // From a committed sequence until its turn ends.
    bool moving_ = false;
    // The tap being handled cleared a selection before it selected anew.
    bool tapCancelledSelection_ = false;
    // The remaining routes once a tap has narrowed them; empty while it has not.
    std::vector<MoveSequence> narrowedRoutes_;
    MoveSequence lastSequence_;
    MoveSequence movingSequence_;
    int repeatsSinceOffer_ = 0;
    bool suggestionUsed_ = false;

    MasterPlayer& Master();
    // Shows a suggestion that has been found.
    void PollSuggestion();
    // Stops the MASTER search of the computer's turn part-way, if one runs.
    void StopMasterSearch();
    std::unique_ptr<MasterPlayer> master_;
    std::shared_ptr<std::atomic<bool>> masterStop_;
    MasterPlayer::Search suggestion_;
    bool suggestionPending_ = false;
    MoveSequence shownSuggestion_;
    std::optional<std::size_t> viewedPlies_;
};

}  // namespace draughts
