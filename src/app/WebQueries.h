#pragma once

#include "app/GameApp.h"

namespace draughts {

// The browser build answers a page script's questions about the running game, so that the browser
// test can find where to tap and see what happened without guessing from pixels alone. The answers
// are read-only: nothing here changes the game.
void AnswerWebQueries(GameApp& app);

}  // namespace draughts
