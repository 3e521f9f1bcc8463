// The turn flow of a match: set-up, the turn cycle, the computer's search on its thread, draws by
// repetition, undo and pause.
#include "match/CheckerBoard.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "match/Hint.h"
#include "match/MoveMarks.h"
#include "match/Piece.h"
#include "match/SquareNumbers.h"
#include "rules/RepetitionCheck.h"
#include "saves/GameModeNames.h"

namespace draughts {

namespace {

constexpr int kExpertLevel = 3;

}  // namespace

CheckerBoard& CheckerBoard::Set(GameModeType mode, const RuleSet& rules, Role playAs,
                                std::shared_ptr<CheckersLogic> storedLogic, int _moveRed,
                                int _moveBlack) {
    if (mode == GameModeType::TWOPLAYER) {
        logic = nullptr;
        Mode = GameType::PvP;
    } else {
        Mode = GameType::VsRobot;
        AILevel = ComputerLevel(mode).value_or(0);
        if (storedLogic) {
            moveRed = _moveRed;
            moveBlack = _moveBlack;
            PlayerGoFirst = true;
        } else {
            PlayerGoFirst = playAs == Role::RED;
        }
        logic = std::move(storedLogic);
    }
    Rules = rules;
    return *this;
}

void CheckerBoard::GenerateBoard() {
    shouldCheckDraw = true;
    repeatsSinceOffer_ = 0;
    gameStarted = false;
    isPlaying = true;
    moving_ = false;
    viewedPlies_.reset();
    PlayerSide = Role::RED;

    AiMoves = std::make_shared<MoveSequence>();
    ThreadEnd = std::make_shared<std::atomic<bool>>(false);
    RedPieces.clear();
    BlackPieces.clear();
    errorsHintObject.clear();

    if (logic && logic->BoardSize() != boardSize) {
        // The game manager resumes a stored position only on a board of its size; anything else
        // would misplace every piece, so such a position is dropped for a fresh game.
        engine::Log::Warning("The stored position is for a board of " +
                             std::to_string(logic->BoardSize()) + " cells, not " +
                             std::to_string(boardSize) + "; starting a new game");
        logic = nullptr;
        moveRed = 0;
        moveBlack = 0;
    }
    if (logic) {
        logic->ApplyRuleSet(Rules);
        CurrentTurn = StartTurn.value_or(Role::RED);
    } else {
        logic = std::make_shared<CheckersLogic>(boardSize, Rules);
        CurrentTurn = PlayerGoFirst ? Role::RED : Role::BLACK;
    }

    const float half = -0.5F * static_cast<float>(boardSize);
    boardOffset = {half, half};
    hints.assign(static_cast<std::size_t>(boardSize),
                 std::vector<engine::Handle<Hint>>(static_cast<std::size_t>(boardSize)));

    // MASTER's engine answers with EXPERT's search where it cannot search itself.
    randomAI = std::make_shared<MinimaxAgents>(Opponent(PlayerSide), PlayerSide,
                                               std::min(AILevel, kExpertLevel));

    int redMade = 0;
    int blackMade = 0;
    for (int y = 0; y < boardSize; ++y) {
        for (int x = 0; x < boardSize; ++x) {
            if ((x + y) % 2 == 0) {
                GenerateHintsTile(x, y);
            }
            const Role cell = logic->PieceAt(x, y);
            if (cell == Role::RED || cell == Role::KING_RED) {
                GeneratePiece(x, y, RedPieceTemplate, RedPieces, cell == Role::KING_RED);
                ++redMade;
            } else if (cell == Role::BLACK || cell == Role::KING_BLACK) {
                GeneratePiece(x, y, BlackPieceTemplate, BlackPieces, cell == Role::KING_BLACK);
                ++blackMade;
            }
        }
    }
    // Spares, so that each side's pool covers every position the side can reach: pieces are
    // never made or destroyed during the match.
    const int allPieces = logic->AllPiecesEachSide();
    for (int i = redMade; i < allPieces; ++i) {
        GeneratePiece(kParkingCell, kParkingCell, RedPieceTemplate, RedPieces, false);
    }
    for (int i = blackMade; i < allPieces; ++i) {
        GeneratePiece(kParkingCell, kParkingCell, BlackPieceTemplate, BlackPieces, false);
    }
    // A resumed game shows the sequence that led to its position.
    Object().GetOrAddComponent<MoveMarks>();
    Object().GetOrAddComponent<SquareNumbers>();
    ShowLastSequence(LastPlayedSequence(*logic).value_or(MoveSequence()));

    DoStartTurn();
}

void CheckerBoard::DoStartTurn() {
    ClearSuggestion();
    // The human plays RED: its pieces and moves come first.
    if (UpdateScoreVisually) {
        UpdateScoreVisually(logic->RedPieces(), logic->BlackPieces());
    }
    if (UpdateMoveCountVisually) {
        UpdateMoveCountVisually(moveRed, moveBlack);
    }

    const Role winner = logic->CheckEndGameGetWinner(CurrentTurn);
    if (winner != Role::NONE) {
        acceptingTaps_ = false;
        if (EndGame) {
            EndGame(winner);
        }
        return;
    }

    if (IsComputerTurn()) {
        acceptingTaps_ = false;
        if (updateCurrentTurnVisually) {
            updateCurrentTurnVisually(false, true);
        }
        StartAi();
        return;
    }

    if (updateCurrentTurnVisually) {
        updateCurrentTurnVisually(true, false);
    }
    if (Mode == GameType::VsRobot) {
        if (StoreSnapshot) {
            StoreSnapshot(logic, moveRed, moveBlack);
        }
        checkDrawGame();
    }
    canUndo = true;
    legalsMoves = logic->GetLegalMoves(CurrentTurn);
    acceptingTaps_ = true;
    ShowHintsLegalsMove();
}

void CheckerBoard::DoEndTurn() {
    if (CurrentTurn == Role::BLACK) {
        ++moveBlack;
    } else {
        ++moveRed;
    }
    CurrentTurn = CurrentTurn == Role::BLACK ? Role::RED : Role::BLACK;
    selectedPieceIndex = Position();
    clearHint();
    moving_ = false;
    ShowLastSequence(std::move(movingSequence_));
    movingSequence_.clear();
    DoStartTurn();
}

void CheckerBoard::MakeSequenceMove(const MoveSequence& moveList) {
    // A move is played on the game's own pieces.
    ReturnToGame();
    ClearSuggestion();
    canUndo = false;
    narrowedRoutes_.clear();
    acceptingTaps_ = false;
    clearHint();
    moving_ = true;
    movingSequence_ = moveList;
    ShowLastSequence({});
    if (MoveMarks* marks = Marks()) {
        // Each captured piece shrinks during its leg of the move.
        float delay = 0.0F;
        for (const CheckersMove& step : moveList) {
            if (step.IsJump()) {
                marks->MarkCaptured(step.killedPieces, delay);
                delay += kMoveLegDuration;
            }
        }
    }
    logic->MakeMoveSeq(moveList);
    UpdateMakeSequenceMoveVisually(moveList);
}

void CheckerBoard::StartAi() {
    searchPending_ = true;
    searchWaitBegan_ = GetWorld().Time().PreciseGameTime();
    WaitForSearch(kAiStartDelay);
}

void CheckerBoard::WaitForSearch(float seconds) {
    // The routine ends with the board: a board discarded during the wait starts no search.
    searchWait_.Stop();
    searchWait_ = StartRoutine().WaitSeconds(seconds).Then([this] { StartSearch(); });
}

void CheckerBoard::StartSearch() {
    if (!searchPending_) {
        return;
    }
    searchPending_ = false;
    if (AILevel == kMasterLevel) {
        masterStop_ = std::make_shared<std::atomic<bool>>(false);
        AiThread = Master().Start(*logic, CurrentTurn, MasterPlayer::kMoveThinkMs,
                                  {AiMoves, ThreadEnd, masterStop_});
        return;
    }
    if (!AiThreadStart) {
        AiThreadStart = &CheckerBoard::calculateNextMoveAi;
    }
    // The thread searches a copy taken here, on the frame thread, so that nothing the frame
    // thread does meanwhile (a rule change included) can race with it; the rules of the search
    // are those of this moment.
    AiSearchJob job{randomAI, std::make_shared<const CheckersLogic>(logic->Clone()), AiMoves,
                    ThreadEnd};
    AiThread =
        BackgroundThread::Start([entry = AiThreadStart, job = std::move(job)] { entry(job); });
}

void CheckerBoard::calculateNextMoveAi(const AiSearchJob& job) {
    job.moves->clear();
    try {
        const MoveSequence chosen = job.agent->StartAiMakeMove(*job.position, true);
        job.moves->insert(job.moves->end(), chosen.begin(), chosen.end());
    } catch (const std::exception& error) {
        // Reported as an empty result, which the frame thread replaces by a legal move: the
        // computer's turn never stalls.
        engine::Log::Error(std::string("The computer's search failed: ") + error.what());
        job.moves->clear();
    }
    job.done->store(true, std::memory_order_release);
}

void CheckerBoard::ApplyAiResult() {
    ThreadEnd->store(false, std::memory_order_relaxed);
    MoveSequence moves = *AiMoves;
    if (moves.empty()) {
        // The search always finds a sequence when the side can move, and it is only asked then;
        // should it ever come back empty, the game goes on with the first legal sequence.
        engine::Log::Error("The computer's search returned no move; playing its first legal move");
        auto legal = logic->GetLegalMoves(CurrentTurn);
        if (!legal || legal->empty() || legal->front().empty()) {
            return;
        }
        moves = legal->front();
    }
    MakeSequenceMove(moves);
}

void CheckerBoard::checkDrawGame() {
    const bool repeating = checkRepeatMove();
    // After a declined offer the computer's moves that go on repeating are counted; after
    // kRepeatsBeforeNewOffer more of them the draw is offered again.
    if (!shouldCheckDraw) {
        repeatsSinceOffer_ = repeating ? repeatsSinceOffer_ + 1 : 0;
        if (repeatsSinceOffer_ >= kRepeatsBeforeNewOffer) {
            shouldCheckDraw = true;
        }
    }
    if (shouldCheckDraw && repeating) {
        shouldCheckDraw = false;
        repeatsSinceOffer_ = 0;
        if (SuggestDrawGame) {
            SuggestDrawGame();
        }
    }
}

bool CheckerBoard::checkRepeatMove() {
    return logic && logic->histories && draughts::checkRepeatMove(*logic->histories);
}

void CheckerBoard::updateGameStarted() {
    if (!gameStarted) {
        gameStarted = true;
        if (GameStarted) {
            GameStarted();
        }
    }
}

void CheckerBoard::Undo() {
    if (!canUndo || !logic) {
        return;
    }
    ReturnToGame();
    if (Mode == GameType::PvP) {
        // Two people on one device: the last move only, and its player moves again.
        if (moveBlack + moveRed < 1) {
            return;
        }
        logic->Undo(1);
        CurrentTurn = Opponent(CurrentTurn);
        int& moves = CurrentTurn == Role::BLACK ? moveBlack : moveRed;
        moves = std::max(0, moves - 1);
    } else {
        // The computer's reply and the human's move before it.
        if (moveBlack + moveRed <= 1) {
            return;
        }
        logic->Undo(2);
        moveBlack = std::max(0, moveBlack - 1);
        moveRed = std::max(0, moveRed - 1);
    }
    selectedPieceIndex = Position();
    clearHint();
    RefreshBoardAfterUndo();
    ShowLastSequence(LastPlayedSequence(*logic).value_or(MoveSequence()));
    DoStartTurn();
}

void CheckerBoard::ApplyNewRules(const RuleSet& rules) {
    Rules = rules;
    if (logic) {
        logic->ApplyRuleSet(rules);
    }
}

MoveMarks* CheckerBoard::Marks() const {
    return GetComponent<MoveMarks>();
}

void CheckerBoard::ShowLastSequence(MoveSequence sequence) {
    lastSequence_ = std::move(sequence);
    if (MoveMarks* marks = Marks()) {
        marks->ShowLastMove(lastSequence_);
    }
}

void CheckerBoard::onStart() {
    AiThreadStart = &CheckerBoard::calculateNextMoveAi;
}

void CheckerBoard::onEnable() {
    // Shown again during the computer's wait: the routine of the wait ended when the board was
    // hidden, so the rest of the wait starts anew, counted from the start of the turn.
    if (searchPending_) {
        const double waited = GetWorld().Time().PreciseGameTime() - searchWaitBegan_;
        WaitForSearch(std::max(0.0F, kAiStartDelay - static_cast<float>(waited)));
    }
}

void CheckerBoard::onDisable() {
    // Hidden while MASTER thinks (the settings page): its search stops, and a new one starts
    // when the board is shown again, so that the computer's move is never cut short by a page.
    if (!AiThread.IsRunning() || !masterStop_ || !MasterPlayer::CanStop()) {
        return;
    }
    StopMasterSearch();
    AiMoves = std::make_shared<MoveSequence>();
    ThreadEnd = std::make_shared<std::atomic<bool>>(false);
    searchPending_ = true;
    searchWaitBegan_ = GetWorld().Time().PreciseGameTime() - kAiStartDelay;
}

void CheckerBoard::onDestroy() {
    StopMasterSearch();
    if (suggestion_.stop) {
        suggestion_.stop->store(true);
    }
}

void CheckerBoard::StopMasterSearch() {
    if (masterStop_) {
        masterStop_->store(true);
    }
}

void CheckerBoard::onFrame() {
    // A view of an earlier position holds the match, paused or not, until a press on the board.
    if (viewedPlies_) {
        if (ReadPress()) {
            ReturnToGame();
        }
        return;
    }
    if (!isPlaying) {
        return;
    }
    animationClock_.Advance(GetWorld().Time().DeltaTime());
    if (IsComputerTurn()) {
        if (ThreadEnd->load(std::memory_order_acquire)) {
            ApplyAiResult();
        } else {
            // The search thread answers through the flag alone: keep the frames coming.
            GetWorld().RequestFrame();
        }
        return;
    }
    PollSuggestion();
    const std::optional<engine::Vec3> press = ReadPress();
    if (!press || !acceptingTaps_) {
        return;
    }
    ClearSuggestion();
    // Into the board object's own frame (it has no rotation).
    const engine::SceneObject& board = Object();
    const engine::Vec3 origin = board.Position();
    const engine::Vec3 scale = board.WorldScale();
    if (scale.x == 0.0F || scale.y == 0.0F) {
        return;
    }
    ProcessBoard({(press->x - origin.x) / scale.x, (press->y - origin.y) / scale.y});
}

}  // namespace draughts
