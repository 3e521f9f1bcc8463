/*
 * Checks the yes/no message box from opening to removal in a world with a fixed time step.
 * ShowDialogYesNo builds a box from the registered layout under a given screen and refuses while
 * the static flag isShow is set. An answer runs its action at most once and clears the flag at
 * once, while the box itself stays for a short shrinking animation before it is destroyed. Flag
 * and live boxes are therefore checked separately, and the tests move time on with RunFor between
 * the stages.
 */
#include "shell/MsgBox.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "scenes/ShellLayouts.h"
#include "shell/SoundController.h"

namespace draughts {
namespace {

using Journal = std::vector<std::string>;

class MsgBoxTest : public ::testing::Test {
protected:
    MsgBoxTest() {
        // The flag is static and outlives a test. Left true, it would make the next
        // ShowDialogYesNo return null.
        MsgBox::isShow = false;
        SoundController::ResetForTests();
        engine::Audio::SetBackend(audio);
        // Made here and not at its declaration, so that the sound code is reset and the recording
        // backend is in place before the world exists.
        world = std::make_unique<engine::World>();
        // Makes the animation times repeatable: 0.6 seconds are about twelve frames, however fast
        // the test runs.
        world->SetFixedStep(0.05F);
        RegisterShellLayouts(world->Templates());
        engine::SceneObject& canvasObject = world->CreateObject("Canvas");
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        screen = &canvasObject.CreateChild("GameScreen");
        screen->AddComponent<engine::ScreenRect>().Fill();
        // Sits on the screen and not on the box. Its opacity is 1 while a box is open and drops to
        // 0 after the answer.
        backdrop = &screen->AddComponent<engine::Image>();
    }
    ~MsgBoxTest() override {
        // The canvas, screen and backdrop pointers do not own anything and are dead from here on.
        // The flag is cleared last, after the boxes that could still change it are gone.
        world.reset();
        SoundController::ResetForTests();
        engine::Audio::SetBackend(nullptr);
        MsgBox::isShow = false;
    }

    // The text is copied into the action, but the journal is reached through the fixture, so the
    // action must not outlive it.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }

    // Boxes that are still shrinking count too, so this can be above zero while isShow is already
    // false.
    std::size_t OpenBoxes() const { return world->FindComponents<MsgBox>().size(); }

    std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
    std::unique_ptr<engine::World> world;
    engine::Canvas* canvas = nullptr;
    engine::SceneObject* screen = nullptr;
    engine::Image* backdrop = nullptr;
    Journal journal;
};

TEST_F(MsgBoxTest, OnlyOneBoxOpensAtATime) {
    MsgBox* first = MsgBox::ShowDialogYesNo(
        *screen, "Draw Game?", "Do you want to start a new game?", Note("yes 1"), Note("no 1"));
    MsgBox* second =
        MsgBox::ShowDialogYesNo(*screen, "Other", "Other", Note("yes 2"), Note("no 2"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(MsgBox::isShow);
    EXPECT_EQ(OpenBoxes(), 1U);
    EXPECT_EQ(first->Object().Parent(), screen);
    EXPECT_EQ(first->txtTitle.Get()->Text(), "Draw Game?");
    EXPECT_EQ(first->txtTexMessage.Get()->Text(), "Do you want to start a new game?");

    world->RunFor(1.0F);
    first->btnYes.Get()->Press();
    world->RunFor(1.0F);
    // The refused call must not have replaced the actions of the box that is open.
    EXPECT_EQ(journal, Journal{"yes 1"});
}

TEST_F(MsgBoxTest, TheButtonsRunTheirOwnActionOnceAndCloseTheBox) {
    struct Case {
        const char* title;
        bool withNo;
        bool pressYes;
        Journal expected;
    };
    const Case cases[] = {
        {"Yes of a yes/no box", true, true, {"yes"}},
        {"No of a yes/no box", true, false, {"no"}},
        {"Yes of a single-button box", false, true, {"yes"}},
        {"No of a single-button box, pressed in code", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        journal.clear();
        audio->Clear();
        // An empty function as the No action is what turns the box into one with a single button.
        MsgBox* box = MsgBox::ShowDialogYesNo(*screen, "", "", Note("yes"),
                                              c.withNo ? Note("no") : std::function<void()>());
        ASSERT_NE(box, nullptr);
        world->RunFor(0.6F);
        // Through the layout's buttons; the hidden No of a single-button box only in code.
        auto press = [&] {
            if (!c.withNo && !c.pressYes) {
                box->onNoClick();
            } else {
                (c.pressYes ? box->btnYes : box->btnNo).Get()->Press();
            }
        };
        press();
        press();  // a second press while the box shrinks does nothing
        EXPECT_EQ(journal, c.expected);
        // Two presses, one sound: the second is ignored as a whole and not just its action. The
        // click is also heard when there is no action to run.
        EXPECT_EQ(audio->PlayedPaths(), std::vector<std::string>{"Sounds/click"});
        // Checked before another frame runs, so the flag has to fall with the press and not at the
        // end of the animation.
        EXPECT_FALSE(MsgBox::isShow);
        world->RunFor(0.5F);
        EXPECT_EQ(OpenBoxes(), 0U);
    }
}

TEST_F(MsgBoxTest, WithoutANoActionOnlyTheYesButtonShowsAtThirtyMinusTwoEighty) {
    MsgBox* single = MsgBox::ShowDialogYesNo(*screen, "Title", "Message", Note("yes"));
    ASSERT_NE(single, nullptr);
    EXPECT_FALSE(single->btnNo.Get()->Object().ActiveSelf());
    EXPECT_TRUE(single->btnYes.Get()->Object().ActiveSelf());
    EXPECT_EQ(single->btnYes.Get()->Object().LocalPosition(), (engine::Vec3{30.0F, -280.0F, 0.0F}));
    // It stays there when the canvas lays the box out.
    canvas->Layout();
    world->StepFrame();
    canvas->Layout();
    EXPECT_EQ(single->btnYes.Get()->Object().LocalPosition(), (engine::Vec3{30.0F, -280.0F, 0.0F}));
    single->onYesClick();
    world->RunFor(0.5F);

    MsgBox* both = MsgBox::ShowDialogYesNo(*screen, "Title", "Message", Note("yes"), Note("no"));
    ASSERT_NE(both, nullptr);
    EXPECT_TRUE(both->btnNo.Get()->Object().ActiveSelf());
    // This box is built after the single one, so it also shows that moving the Yes button there
    // did not change the shared layout.
    EXPECT_NE(both->btnYes.Get()->Object().LocalPosition(), (engine::Vec3{30.0F, -280.0F, 0.0F}));
}

TEST_F(MsgBoxTest, YesAndNoSitEvenlyInsideThePanelsWell) {
    engine::Screen::Of(*world).SetSize(540, 960);
    MsgBox* box = MsgBox::ShowDialogYesNo(*screen, "Draw Game?", "Start a new game?", Note("yes"),
                                          Note("no"));
    ASSERT_NE(box, nullptr);
    world->RunFor(0.6F);
    canvas->Layout();
    // The panel's picture is 960 pixels wide: 30 of shadow on each side, and the inset well
    // 40 pixels inside the panel's edge. A button's picture is 596 wide for a face of 560.
    const engine::PixelRect panel = engine::ScreenAreaOf(box->Object());
    // The well begins 30 + 40 = 70 picture pixels from the left and ends at 960 - 70 = 890.
    // Dividing by 960 scales both to the panel's width on the screen.
    const float wellLeft = panel.x + panel.w * 70.0F / 960.0F;
    const float wellRight = panel.x + panel.w * 890.0F / 960.0F;
    const auto face = [](const engine::PixelRect& button) {
        // The picture is 596 - 560 = 36 pixels wider than the face, so 18 of them lie on each
        // side, scaled by the button's real width.
        const float margin = button.w * 18.0F / 596.0F;
        return std::pair{button.x + margin, button.x + button.w - margin};
    };
    const auto [yesLeft, yesRight] = face(engine::ScreenAreaOf(box->btnYes.Get()->Object()));
    const auto [noLeft, noRight] = face(engine::ScreenAreaOf(box->btnNo.Get()->Object()));
    EXPECT_GT(yesLeft, wellLeft);
    EXPECT_LT(noRight, wellRight) << "No stays inside the well";
    EXPECT_LT(yesRight, noLeft);
    EXPECT_NEAR(yesLeft - wellLeft, wellRight - noRight, 1.0F) << "the same room on each side";
    // The outer edges of a centred pair add up to twice the panel's middle, which is 2x + w. A
    // panel at 30 with a width of 480 has its middle at 270, so they would add up to 540.
    EXPECT_NEAR(yesLeft + noRight, panel.x * 2.0F + panel.w, 1.0F) << "centred as a pair";
}

TEST_F(MsgBoxTest, ATapOnAButtonWhereItIsShownAnswersTheBox) {
    engine::Screen::Of(*world).SetSize(540, 960);
    engine::EventSystem::Of(*world);
    struct Case {
        bool withNo;
        bool tapYes;
        const char* expected;
    };
    for (const Case c :
         {Case{true, false, "no"}, Case{true, true, "yes"}, Case{false, true, "yes"}}) {
        SCOPED_TRACE(std::string(c.withNo ? "yes/no box, " : "single box, ") + c.expected);
        journal.clear();
        MsgBox* box = MsgBox::ShowDialogYesNo(*screen, "Title", "Message", Note("yes"),
                                              c.withNo ? Note("no") : std::function<void()>());
        ASSERT_NE(box, nullptr);
        // The box grows from nothing, so the button's area is read only after the animation has
        // ended and the canvas has been laid out; otherwise the tap could miss.
        world->RunFor(0.6F);
        canvas->Layout();
        const engine::PixelRect area =
            engine::ScreenAreaOf((c.tapYes ? box->btnYes : box->btnNo).Get()->Object());
        const engine::Vec2 centre{area.x + area.w * 0.5F, area.y + area.h * 0.5F};
        engine::Input& input = engine::Input::Of(*world);
        // Both halves of the tap are queued before a frame runs, and two frames follow to let the
        // button receive them.
        input.Push(engine::TouchEvent(1, engine::PointerAction::Down, centre));
        input.Push(engine::TouchEvent(1, engine::PointerAction::Up, centre));
        world->StepFrames(2);
        EXPECT_EQ(journal, Journal{c.expected});
        world->RunFor(0.5F);
        EXPECT_EQ(OpenBoxes(), 0U);
    }
}

TEST_F(MsgBoxTest, EmptyTextsKeepTheTextsOfTheLayout) {
    struct Case {
        const char* title;
        const char* message;
        const char* shownTitle;
        const char* shownMessage;
    };
    const Case cases[] = {
        {"", "", "Draughts", "Are you sure?"},
        {"Draw Game?", "", "Draw Game?", "Are you sure?"},
        {"", "Do you want to start a new game?", "Draughts", "Do you want to start a new game?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + "|" + c.message);
        MsgBox* box = MsgBox::ShowDialogYesNo(*screen, c.title, c.message, Note("yes"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->txtTitle.Get()->Text(), c.shownTitle);
        EXPECT_EQ(box->txtTexMessage.Get()->Text(), c.shownMessage);
        // Clears the flag so that the next case can open its box. No time passes here, so older
        // boxes may still exist, and the checks use the returned pointer instead of searching the
        // world.
        box->onYesClick();
    }
}

TEST_F(MsgBoxTest, TheBoxPopsInAndShrinksAwayWhileANewOneMayAlreadyOpen) {
    MsgBox* box = MsgBox::ShowDialogYesNo(*screen, "A", "B", Note("yes"), Note("no"));
    ASSERT_NE(box, nullptr);
    engine::SceneObject& object = box->Object();
    // The scale is zero before the first frame, so the box does not flash up at full size.
    EXPECT_EQ(object.LocalScale(), engine::Vec3::Uniform(0.0F));
    world->RunFor(0.25F);
    // Ease-out-back overshoots on the way in.
    EXPECT_GT(object.LocalScale().x, 1.0F);
    // Now 0.55 seconds after opening, the overshoot is over and the scale rests at 1.
    world->RunFor(0.3F);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.0F);
    EXPECT_FLOAT_EQ(backdrop->Opacity(), 1.0F);

    box->onNoClick();
    world->StepFrame();
    EXPECT_FLOAT_EQ(backdrop->Opacity(), 0.0F);  // at once
    world->RunFor(0.15F);
    // About 0.2 seconds after the press the box can no longer be seen, yet its scale is above zero
    // and the object still exists.
    EXPECT_FLOAT_EQ(box->groupAlpha.Get()->Opacity(), 0.0F);
    EXPECT_GT(object.LocalScale().x, 0.0F);

    // The flag cleared with the press: a new box opens while the old one still shrinks.
    MsgBox* next = MsgBox::ShowDialogYesNo(*screen, "C", "D", Note("yes 2"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(OpenBoxes(), 2U);
    // Brings the old box to about 0.4 seconds after its answer, by which time it has been
    // destroyed; its pointer must not be used below.
    world->RunFor(0.2F);
    EXPECT_EQ(OpenBoxes(), 1U);
    EXPECT_TRUE(MsgBox::isShow);  // the old box going away leaves the new one open
    EXPECT_EQ(world->FindComponent<MsgBox>(), next);
}

TEST_F(MsgBoxTest, ABoxDestroyedWithItsScreenBeforeAnAnswerDoesNotBlockTheNextOne) {
    ASSERT_NE(MsgBox::ShowDialogYesNo(*screen, "A", "B", Note("yes"), Note("no")), nullptr);
    // The box is a child of the screen and goes with it. No button was pressed, so neither action
    // may run, but the flag still has to be cleared.
    screen->Destroy();
    world->StepFrame();
    EXPECT_FALSE(MsgBox::isShow);
    EXPECT_TRUE(journal.empty());

    // A new parent is needed because the fixture's screen has just been destroyed.
    engine::SceneObject& other = world->CreateObject("MenuScreen");
    EXPECT_NE(MsgBox::ShowDialogYesNo(other, "C", "D", Note("yes")), nullptr);
}

TEST_F(MsgBoxTest, AMissingLayoutOpensNothing) {
    // This world has no layouts registered. The flag must stay false when the box cannot be built,
    // since otherwise no later box could open.
    engine::World bare;
    engine::SceneObject& parent = bare.CreateObject("screen");
    EXPECT_EQ(MsgBox::ShowDialogYesNo(parent, "A", "B", Note("yes")), nullptr);
    EXPECT_FALSE(MsgBox::isShow);
}

}  // namespace
}  // namespace draughts
