/*
 * Starts the whole app headless in a temporary home, runs its platform for a few frames and checks
 * which skin pictures have had their pixels decoded. The fixture builds the app before the test
 * and resets the singletons around it, so that no state passes from one test to the next.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "settings/GameController.h"
#include "shell/SoundController.h"
#include "support/TempDir.h"

namespace draughts {
namespace {

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        GameApp::ForgetSingleInstances();
        Options options;
        options.headless = true;
        options.home = home.path();
        std::string error;
        app = GameApp::Start(options, &error);
        ASSERT_NE(app, nullptr) << error;
    }

    void TearDown() override {
        // The app goes first, so that its destructor still finds the controllers as they were.
        app.reset();
        SoundController::ResetForTests();
        GameController::ResetForTests();
    }

    // Declared before app and so destroyed after it, since members go in reverse order.
    testsupport::TempDir home;
    std::unique_ptr<GameApp> app;
};

TEST_F(Startup, PicturesAreDecodedOnlyOnceTheyShow) {
    const GameController& skins = GameController::Instance();
    // A missing picture counts as not decoded, so EXPECT_FALSE alone would pass on null; the loop
    // over the backgrounds therefore asserts that each one exists first.
    const auto decoded = [](const engine::PictureRef& picture) {
        return picture != nullptr && picture->PixelsDecoded();
    };
    // The first frame is the splash's black cover: nothing under it is decoded yet.
    app->Platform().Run(1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(skins.GetBackgroundSprite(i), nullptr);
        EXPECT_FALSE(decoded(skins.GetBackgroundSprite(i))) << "background " << i;
    }
    // Then the splash shows its background; the other skins wait for a screen that shows them.
    app->Platform().Run(10);
    const engine::PictureRef shown = skins.GetCurrentBackgroundSprite();
    EXPECT_TRUE(decoded(shown));
    for (int i = 0; i < 3; ++i) {
        if (skins.GetBackgroundSprite(i) != shown) {
            EXPECT_FALSE(decoded(skins.GetBackgroundSprite(i))) << "background " << i;
        }
    }
    for (const engine::PictureRef& board : skins.BoardSkinSprite()) {
        EXPECT_FALSE(decoded(board)) << board->Name();
    }
    for (const engine::PictureRef& piece : skins.pieceSkinSprite()) {
        EXPECT_FALSE(decoded(piece)) << piece->Name();
    }
}

}  // namespace
}  // namespace draughts
