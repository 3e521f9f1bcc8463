/*
 * Answers one-line text requests from the page's script with JSON about the running game.
 * draughts_query splits a request at its first space, picks a builder by the first word, and the
 * builder reads the live scene, board or layout through the app pointer that AnswerWebQueries
 * sets; until that call the answer is "null". Places and sizes are worked out in drawn pixels and
 * multiplied by CssPerPixel as they are written, so the page gets numbers in its own units.
 */
#include "app/WebQueries.h"

#include <emscripten.h>

#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera.h"
#include "game/GameManager.h"
#include "game/GamePlayController.h"
#include "game/GameScreenLayout.h"
#include "match/CheckerBoard.h"

namespace draughts {
namespace {

// Borrowed, not owned: the app must outlive the queries. draughts_query tests it for null before
// it calls a helper here, and the helpers use it without a test of their own.
GameApp* answering = nullptr;

// Window units (the page's CSS pixels) per drawn pixel.
float CssPerPixel() {
    SDL_Window* window = answering->Platform().Renderer().Window();
    const int pixels = answering->Platform().Renderer().Width();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // A window 800 units wide that is drawn 1600 pixels wide gives 0.5. The same factor serves
    // both axes, and a width of 0 gives 1 instead of a division by zero.
    return pixels > 0 ? static_cast<float>(width) / static_cast<float>(pixels) : 1.0F;
}

// An active object by its path from a root ("Canvas/MainPage/EASY"), in any loaded scene.
engine::SceneObject* Find(std::string_view path) {
    return answering->World().FindActiveByPath(path);
}

CheckerBoard* Board() {
    GamePlayController* game = GamePlayController::instance();
    // Each link is tested before the next is followed, so a missing controller, manager or board
    // all end in null, which BoardState turns into "null".
    GameManager* manager = game != nullptr ? game->gameManager.Get() : nullptr;
    return manager != nullptr ? manager->boardgame.Get() : nullptr;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        // Raw control characters are not allowed inside a JSON string, so they are dropped, line
        // breaks included. The cast matters where char is signed: the bytes of UTF-8 letters would
        // be negative there and be dropped as well.
        if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    return out + '"';
}

std::string Point(engine::Vec2 at) {
    const float css = CssPerPixel();
    std::ostringstream out;
    out << "{\"x\":" << at.x * css << ",\"y\":" << at.y * css << "}";
    return out.str();
}

std::string Widget(std::string_view path) {
    engine::SceneObject* widget = Find(path);
    if (widget == nullptr) {
        return "null";
    }
    if (engine::Canvas* canvas = engine::CanvasOf(*widget)) {
        // This has to come before ScreenAreaOf, so that the area is read after the layout pass and
        // not before it.
        canvas->Layout();
    }
    // Its centre and its size: a widget that grows in keeps its centre.
    const engine::PixelRect area = engine::ScreenAreaOf(*widget);
    const float css = CssPerPixel();
    std::string answer = Point({area.x + area.w * 0.5F, area.y + area.h * 0.5F});
    std::ostringstream size;
    size << ",\"w\":" << area.w * css << ",\"h\":" << area.h * css << "}";
    // Point returns a closed object, so its last brace is removed to let the size join the same
    // object: {"x":60,"y":20} becomes {"x":60,"y":20,"w":40,"h":10}.
    answer.pop_back();
    return answer + size.str();
}

std::string Text(std::string_view path) {
    engine::SceneObject* object = Find(path);
    auto* label = object != nullptr ? object->GetComponent<engine::Label>() : nullptr;
    // A missing object and an object without a label both give a bare null, while a label with
    // empty text gives a pair of quotes, so the page can tell the two apart.
    return label != nullptr ? Quoted(label->Text()) : "null";
}

// The board: its size, whose turn, whether it takes taps, the selected cell, the cells as rows of
// role numbers and where each cell's centre is on the page.
std::string BoardState() {
    CheckerBoard* board = Board();
    if (board == nullptr || !board->logic) {
        return "null";
    }
    const int size = board->boardSize;
    std::ostringstream out;
    out << "{\"size\":" << size << ",\"turn\":" << static_cast<int>(board->CurrentTurn)
        << ",\"acceptsTaps\":" << (board->AcceptsTaps() ? "true" : "false")
        << ",\"playing\":" << (board->isPlaying ? "true" : "false") << ",\"selected\":["
        << board->selectedPieceIndex.x << "," << board->selectedPieceIndex.y << "],\"cells\":[";
    const auto& grid = board->logic->Board;
    for (int y = 0; y < size; ++y) {
        out << (y > 0 ? "," : "") << "[";
        for (int x = 0; x < size; ++x) {
            // The loop runs over boardSize while the grid has its own bounds; a cell the grid does
            // not hold is written as 0 instead of being read.
            const bool inside = grid.Contains(x, y);
            out << (x > 0 ? "," : "") << (inside ? static_cast<int>(grid.At(x, y)) : 0);
        }
        out << "]";
    }
    out << "],\"centres\":[";
    const float half = 0.5F * static_cast<float>(size);
    const engine::Camera* camera = engine::Camera::Main(answering->World());
    for (int y = 0; y < size; ++y) {
        out << (y > 0 ? "," : "") << "[";
        for (int x = 0; x < size; ++x) {
            // The cells are one world unit wide and the board is centred on the world's origin.
            // With size 8, half is 4, so column 0 has its centre at -3.5 and column 7 at 3.5.
            const engine::Vec3 point{static_cast<float>(x) - half + 0.5F,
                                     static_cast<float>(y) - half + 0.5F, 0.0F};
            // Without a main camera each centre is null, yet the rows keep their length, so
            // centres[y][x] still matches cells[y][x].
            out << (x > 0 ? "," : "")
                << (camera != nullptr ? Point(camera->WorldToScreen(point)) : "null");
        }
        out << "]";
    }
    out << "],\"legal\":[";
    if (board->legalsMoves) {
        bool first = true;
        for (const MoveSequence& sequence : *board->legalsMoves) {
            // front() and back() need at least one step. The commas hang on `first` and not on a
            // position in the list, because a skipped sequence would otherwise leave a stray
            // comma.
            if (sequence.empty()) {
                continue;
            }
            // Only the start and the final landing cell are given: (2,2)x(4,4)x(6,6) becomes
            // [2,2,6,6]. Two captures that differ only in their route look alike here.
            out << (first ? "" : ",") << "[" << sequence.front().from.x << ","
                << sequence.front().from.y << "," << sequence.back().to.x << ","
                << sequence.back().to.y << "]";
            first = false;
        }
    }
    out << "]}";
    return out.str();
}

// The game screen's layout for the canvas as it is now: landscape or upright, and the board's
// square on the page.
std::string Layout() {
    engine::sdl::SdlRenderer& renderer = answering->Platform().Renderer();
    const engine::Vec2 screen{static_cast<float>(renderer.Width()),
                              static_cast<float>(renderer.Height())};
    // Worked out afresh from the renderer's present size at each request, so a resized canvas
    // needs no notice. The layout is in drawn pixels, like `screen`, until the factor below is
    // applied.
    const GameScreenLayout layout = LayOutGameScreen(screen);
    const float css = CssPerPixel();
    std::ostringstream out;
    out << "{\"landscape\":" << (layout.landscape ? "true" : "false")
        << ",\"width\":" << screen.x * css << ",\"height\":" << screen.y * css
        << ",\"board\":{\"x\":" << layout.board.x * css << ",\"y\":" << layout.board.y * css
        << ",\"w\":" << layout.board.w * css << ",\"h\":" << layout.board.h * css << "}}";
    return out.str();
}

}  // namespace

void AnswerWebQueries(GameApp& app) {
    answering = &app;
}

}  // namespace draughts

// "scene", "widget PATH", "label PATH", "board" or "layout"; the answer is JSON ("null": nothing
// there).
extern "C" EMSCRIPTEN_KEEPALIVE const char* draughts_query(const char* request) {
    // Static so that the returned pointer stays valid after the return. The next request
    // overwrites the text, so the caller must copy it before asking again.
    static std::string answer;
    const std::string_view text = request != nullptr ? request : "";
    const std::size_t space = text.find(' ');
    // Without a space, `space` is npos and substr takes the whole request. Only the first space
    // splits, so a path that has spaces of its own arrives whole.
    const std::string_view what = text.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    if (draughts::answering == nullptr) {
        answer = "null";
    } else if (what == "scene") {
        answer = draughts::Quoted(draughts::answering->World().Scenes().ActiveSceneName());
    } else if (what == "widget") {
        answer = draughts::Widget(argument);
    } else if (what == "label") {
        answer = draughts::Text(argument);
    } else if (what == "board") {
        answer = draughts::BoardState();
    } else if (what == "layout") {
        answer = draughts::Layout();
    } else {
        answer = "null";
    }
    return answer.c_str();
}
