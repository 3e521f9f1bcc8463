#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "engine/services/Application.h"

namespace draughts::testing {
namespace {

TEST_F(GameFixture, TheBackKeyOnTheMenuEndsTheProgram) {
    ReachMenu();
    ASSERT_FALSE(engine::Application::Instance().QuitRequested());
    PressBack();
    EXPECT_TRUE(engine::Application::Instance().QuitRequested());
    // The frame loop ends at once.
    EXPECT_EQ(app->Platform().Run(100), 0);
}

}  // namespace
}  // namespace draughts::testing
