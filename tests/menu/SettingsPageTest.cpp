/*
 * Works the settings page as a player would, opened from the menu or from a running game, and
 * compares what its lists and switches show with the game info, the preference store and the rules
 * in play. The fixture opens the page, taps options and reads the controls back. Controls adjust
 * one another as soon as they are tapped, while the Done button closes the page, after which the
 * tests look at the stored values and at the messages sent to the screens behind. Paths are looked
 * up anew on each use, because the page object goes away when it closes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "engine/services/Application.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/GamePlayController.h"
#include "menu/SettingController.h"
#include "menu/WebPages.h"
#include "settings/GameController.h"
#include "shell/MessageEventMgr.h"
#include "shell/SoundController.h"

namespace draughts::testing {
namespace {

// Finding an object at this path is how the tests tell that the page is open; a null result means
// closed.
constexpr const char* kPage = "Canvas/SettingsPage";
// Ends in a slash so that a control's name can follow directly. It is a plain C string, so joining
// it to a literal needs std::string around one of them.
constexpr const char* kPanel = "Canvas/SettingsPage/Panel/";

// Hears what the settings page tells the screens behind it.
class Listener : public IMessageEventPauseGamePlay {
public:
    // Appended in order of arrival, so one vector comparison checks the number of closes as well
    // as what each one asked for.
    void onResumeGamePlay(bool shouldRestart) override { resumes.push_back(shouldRestart); }
    void onSkinChange(int skinIndex) override { skins.push_back(skinIndex); }
    void onPlayAgainPlay() override {}
    void onPlayNextStagePlay() override {}
    void onGoToHome() override {}

    std::vector<bool> resumes;
    std::vector<int> skins;
};

// Fixture for the page. Its accessors dereference what they find on the live page, so List, Switch
// and Shown may be called only while the page is open.
class SettingsPage : public GameFixture {
public:
    // Returns void because a gtest ASSERT cannot be used in a function that returns a value. The
    // 20 frames, a third of a second, give the page time to appear.
    void OpenFromMenu() {
        ReachMenu();
        Click("Canvas/MainPage/SettingBtn");
        Frames(20);
        ASSERT_NE(Find(kPage), nullptr);
    }
    SettingController& Page() { return *Get(kPage).GetComponent<SettingController>(); }
    engine::Dropdown& List(const std::string& name) {
        return *Get(kPanel + name).GetComponent<engine::Dropdown>();
    }
    engine::Toggle& Switch(const std::string& name) {
        return *Get(kPanel + name).GetComponent<engine::Toggle>();
    }
    // Opens a list with a tap and taps one of its options.
    void Choose(const std::string& list, int option) {
        Click(kPanel + list);
        // An open list hangs directly under the canvas and not under the page's panel, hence the
        // different path. Its items are numbered from 0, in step with the value the list then
        // reports.
        Click("Canvas/Dropdown List/Panel/Item " + std::to_string(option));
    }
    // The state of the five rule controls, with lists as option indices. Rule: 0 American
    // Standard, 1 International, 2 Custom. Capture: 0 most pieces, 1 any capture, 2 not mandatory.
    // King: 0 no flying, 1 flying, 2 flying but stop.
    struct Options {
        int rule;
        int capture;
        int king;
        bool priority;
        bool men;
        // Compares all five members, so a single EXPECT_EQ also catches a control that changed
        // when it should have stayed.
        friend bool operator==(const Options&, const Options&) = default;
    };
    Options Shown() {
        return {List("Rule").Value(), List("Capture").Value(), List("King").Value(),
                Switch("KingPriority").IsOn(), Switch("MenCapture").IsOn()};
    }
    SceneName Screen() { return GameController::Instance().CurrentSceneName(); }
};

TEST_F(SettingsPage, OpensFromTheMenuAsTheSettingsScreenAndClosesBackToTheMenu) {
    OpenFromMenu();
    EXPECT_EQ(Screen(), SceneName::Settings);
    // The page takes the place of the menu's main page instead of lying over it, so the main page
    // must be missing now and back after closing.
    EXPECT_EQ(Find("Canvas/MainPage"), nullptr);
    // The page shows the stored settings: International on 8 x 8 by default.
    EXPECT_EQ(List("Rule").Options()[static_cast<std::size_t>(List("Rule").Value())].text,
              "International");
    // Index 1 is 8 x 8; index 2, used further down, is 10 x 10.
    EXPECT_EQ(List("BoardSize").Value(), 1);

    Click(std::string(kPanel) + "Done");
    Frames(20);
    EXPECT_EQ(Find(kPage), nullptr);
    EXPECT_NE(Find("Canvas/MainPage"), nullptr);
    EXPECT_EQ(Screen(), SceneName::MainMenu);

    // The back key closes it too, and only the page: the menu stays.
    Click("Canvas/MainPage/SettingBtn");
    Frames(20);
    ASSERT_NE(Find(kPage), nullptr);
    PressBack();
    Frames(5);
    EXPECT_EQ(Find(kPage), nullptr);
    EXPECT_NE(Find("Canvas/MainPage"), nullptr);
    EXPECT_EQ(Screen(), SceneName::MainMenu);
    // On the bare menu the back key quits, so this shows that the press which closed the page was
    // not also answered by the menu.
    EXPECT_FALSE(engine::Application::Instance().QuitRequested());
}

TEST_F(SettingsPage, TheBackKeyClosesThePageWithOneClickFromTheMenuAndFromTheGame) {
    // The screen behind the page hears the same press as the page itself.
    auto closeWithBack = [this](const std::string& opener) {
        Click(opener);
        Frames(20);
        ASSERT_NE(Find(kPage), nullptr) << opener;
        // Drops the click of the opening button. From here exactly one click may sound; two would
        // mean that the page and the screen behind it both answered the press.
        audio->Clear();
        PressBack();
        Frames(5);
        EXPECT_EQ(Find(kPage), nullptr) << opener;
        EXPECT_EQ(CountPlayed("Sounds/click"), 1) << opener;
    };
    ReachMenu();
    closeWithBack("Canvas/MainPage/SettingBtn");
    ReachGame("EASY");
    closeWithBack("Canvas/GamePage/SettingsBtn");
}

TEST_F(SettingsPage, TheBackKeyClosesAnOpenListFirstAndThenThePage) {
    auto backThroughAList = [this](const std::string& opener, const std::string& list) {
        SCOPED_TRACE(opener + " " + list);
        Click(opener);
        Frames(20);
        ASSERT_NE(Find(kPage), nullptr);
        // Kept to show that leaving a list by the back key chooses nothing.
        const int value = List(list).Value();
        Click(kPanel + list);
        ASSERT_TRUE(List(list).IsExpanded());
        audio->Clear();
        PressBack();
        EXPECT_FALSE(List(list).IsExpanded());
        EXPECT_EQ(Find("Canvas/Dropdown List"), nullptr);
        // One press may close only one layer: the list goes, while the page and the Settings
        // screen stay until the second press.
        EXPECT_NE(Find(kPage), nullptr);
        EXPECT_EQ(Screen(), SceneName::Settings);
        EXPECT_EQ(List(list).Value(), value);
        EXPECT_EQ(CountPlayed("Sounds/click"), 1);
        PressBack();
        Frames(5);
        EXPECT_EQ(Find(kPage), nullptr);
        EXPECT_FALSE(engine::Application::Instance().QuitRequested());
    };
    ReachMenu();
    backThroughAList("Canvas/MainPage/SettingBtn", "BoardSize");
    // Can start from the menu again without ReachMenu, because the call before closed the page
    // back to it.
    backThroughAList("Canvas/MainPage/SettingBtn", "SkinBoard");
    ReachGame("EASY");
    backThroughAList("Canvas/GamePage/SettingsBtn", "Rule");
    EXPECT_EQ(ActiveScene(), "GameScene");
}

TEST_F(SettingsPage, RuleFamiliesPresetTheirOptionsAndTheOptionsKeepTheFamilyTrue) {
    OpenFromMenu();
    // Each step from the state the previous left.
    struct Step {
        const char* what;
        // Receives the fixture as an argument, so the lambdas in the table need no capture.
        std::function<void(SettingsPage&)> act;
        Options expected;
    };
    // Influence runs both ways: picking a family sets the options, and changing an option renames
    // the family. From International {1, 0, 1, true, true}, switching men capture off gives
    // options that fit neither family, so the rule turns to 2; switching it on again brings back
    // 1. Picking Custom by hand changes only the rule, even though the options are still those of
    // International.
    const std::vector<Step> steps = {
        {"American Standard: any capture may be chosen",
         [](SettingsPage& t) { t.Choose("Rule", 0); },
         {0, 1, 0, true, false}},
        {"American, then flying but stop",
         [](SettingsPage& t) { t.Choose("King", 2); },
         {2, 1, 2, true, false}},
        {"International", [](SettingsPage& t) { t.Choose("Rule", 1); }, {1, 0, 1, true, true}},
        {"International, men capture off",
         [](SettingsPage& t) { t.Click(std::string(kPanel) + "MenCapture"); },
         {2, 0, 1, true, false}},
        {"men capture on again",
         [](SettingsPage& t) { t.Click(std::string(kPanel) + "MenCapture"); },
         {1, 0, 1, true, true}},
        {"capture not mandatory",
         [](SettingsPage& t) { t.Choose("Capture", 2); },
         {2, 2, 1, true, true}},
        {"capture mandatory again",
         [](SettingsPage& t) { t.Choose("Capture", 0); },
         {1, 0, 1, true, true}},
        {"Custom leaves the options as they are",
         [](SettingsPage& t) { t.Choose("Rule", 2); },
         {2, 0, 1, true, true}},
        {"king priority off",
         [](SettingsPage& t) { t.Click(std::string(kPanel) + "KingPriority"); },
         {2, 0, 1, false, true}},
        {"International sets priority again",
         [](SettingsPage& t) { t.Choose("Rule", 1); },
         {1, 0, 1, true, true}},
        {"no flying, men off, but the capture of the most pieces: Custom",
         [](SettingsPage& t) {
             // Two changes in one step. The result differs from American Standard only in its
             // capture, 0 instead of 1, which is why the next step needs a single tap to become
             // American.
             t.Choose("King", 0);
             t.Click(std::string(kPanel) + "MenCapture");
         },
         {2, 0, 0, true, false}},
        {"any capture may be chosen: American by its options",
         [](SettingsPage& t) { t.Choose("Capture", 1); },
         {0, 1, 0, true, false}},
    };
    // A wrong step is reported and the rest still run, but as each builds on the one before, the
    // first failure is the one to read.
    for (const Step& step : steps) {
        step.act(*this);
        EXPECT_EQ(Shown(), step.expected) << step.what;
    }
    // Every change clicked; the commit stores what is shown.
    audio->Clear();
    Click(std::string(kPanel) + "Done");
    // The last step left {0, 1, 0, true, false} on the page, and the same five choices must now be
    // in the game info, where the two switches are held as 0 or 1.
    const GameInfo& info = GameController::Instance().MyGameInfo();
    EXPECT_EQ(info.CurrentRule, GameRuleType::AmericanStandard);
    EXPECT_EQ(info.CurrentCaptureType, GameCaptureType::MandatoryChooseAny);
    EXPECT_EQ(info.CurrentKingType, GameKingType::NoFlying);
    EXPECT_EQ(info.MenCanCaptureBackward, 0);
    EXPECT_EQ(info.KingPriority, 1);
    // The rule choices are stored as text holding the option index, unlike the mute flag, which is
    // read as an integer.
    EXPECT_EQ(engine::Preferences().GetString("kRule"), "0");
    EXPECT_EQ(engine::Preferences().GetString("kCaptureType"), "1");
    EXPECT_EQ(engine::Preferences().GetString("kMenCap"), "0");
    EXPECT_EQ(CountPlayed("Sounds/click"), 1);
}

// Stored settings keep the rules they hold. The family the page opens with is the stored one when
// the stored options make it, and Custom Rules when they do not: a file written while American
// Standard meant the capture of the most pieces plays on by those rules, under their true name.
TEST_F(SettingsPage, StoredRulesKeepTheirFlagsAndOpenUnderTheFamilyTheyMake) {
    // The four strings go into the store as they are; shown is what the page must display for
    // them, and mostPieces what the game must play by.
    struct Case {
        const char* what;
        const char* rule;
        const char* capture;
        const char* king;
        const char* men;
        Options shown;
        bool mostPieces;  // in play
    };
    // In the first case rule 0 is stored with capture 0, which American Standard does not have, so
    // the page opens with rule 2 and the options untouched. The last case stores Custom with
    // American options and stays 2: opening the page does not rename it, whereas changing an
    // option on the page would.
    const Case cases[] = {
        {"American Standard with the most-pieces capture",
         "0",
         "0",
         "0",
         "0",
         {2, 0, 0, true, false},
         true},
        {"American Standard", "0", "1", "0", "0", {0, 1, 0, true, false}, false},
        {"International", "1", "0", "1", "1", {1, 0, 1, true, true}, true},
        {"International with any capture", "1", "1", "1", "1", {2, 1, 1, true, true}, false},
        {"Custom Rules chosen with American options",
         "2",
         "1",
         "0",
         "0",
         {2, 1, 0, true, false},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            engine::PreferenceStore& store = engine::Preferences();
            store.SetString("kRule", c.rule);
            store.SetString("kCaptureType", c.capture);
            store.SetString("kKingType", c.king);
            store.SetString("kMenCap", c.men);
            // The same in every case, which is why each expected state has its priority switch on.
            store.SetString("kKingPriority", "1");
            // Has to succeed before the restart; otherwise the new run would start from other
            // settings than the case describes.
            ASSERT_TRUE(store.Commit());
        }
        Stop();
        Start();
        ReachGame("TWOPLAYER");
        GamePlayController* game = GamePlayController::instance();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->gameManager.Get(), nullptr);
        // Read before the page is opened, so these rules come from the stored options alone and
        // not from anything the page wrote.
        const RuleSet& rules = game->gameManager.Get()->Rules;
        EXPECT_TRUE(rules.captureMandatory);
        EXPECT_EQ(rules.captureMandatoryMaxMen, c.mostPieces);
        EXPECT_EQ(rules.flyingKing, std::string(c.king) == "1");

        Click("Canvas/GamePage/SettingsBtn");
        Frames(20);
        ASSERT_NE(Find(kPage), nullptr);
        EXPECT_EQ(Shown(), c.shown);
        Click(std::string(kPanel) + "Done");
        Frames(5);
        // Closing writes the family shown; the options, and so the rules, stay as they were.
        const engine::PreferenceStore& store = engine::Preferences();
        // Only this key may differ from what was stored: the first case goes in as "0" and comes
        // out as "2".
        EXPECT_EQ(store.GetString("kRule"), std::to_string(c.shown.rule));
        EXPECT_EQ(store.GetString("kCaptureType"), c.capture);
        EXPECT_EQ(store.GetString("kKingType"), c.king);
        EXPECT_EQ(store.GetString("kMenCap"), c.men);
        // Fetched again through the manager, so it is the rules in force after closing that are
        // compared.
        EXPECT_EQ(game->gameManager.Get()->Rules.captureMandatoryMaxMen, c.mostPieces);
    }
}

TEST_F(SettingsPage, ThePlayerAndTheOpponentNeverShareASkin) {
    OpenFromMenu();
    // The steps below start from this pair, so other default skins would make their expected
    // values wrong.
    ASSERT_EQ(List("SkinPlayer").Value(), 0);
    ASSERT_EQ(List("SkinEnemy").Value(), 1);
    struct Step {
        const char* list;
        int option;
        int player;
        int enemy;
    };
    // The side just chosen for keeps its pick, and the other gives way only on a clash. It moves
    // to skin 0, or to 1 when 0 is the one just taken: with the player on 0 and the opponent on 3,
    // giving the opponent 0 sends the player to 1.
    const Step steps[] = {
        {"SkinPlayer", 1, 1, 0},  // the opponent's skin: the opponent moves to 0
        {"SkinEnemy", 1, 0, 1},   // the player's skin: the player moves to 0
        {"SkinPlayer", 3, 3, 1},  // a free skin: nothing else moves
        {"SkinEnemy", 3, 0, 3},  {"SkinEnemy", 0, 1, 0},  // the player had 0: the player moves to 1
    };
    for (const Step& step : steps) {
        Choose(step.list, step.option);
        EXPECT_EQ(List("SkinPlayer").Value(), step.player) << step.list << " " << step.option;
        EXPECT_EQ(List("SkinEnemy").Value(), step.enemy) << step.list << " " << step.option;
    }
    Click(std::string(kPanel) + "Done");
    EXPECT_EQ(GameController::Instance().MyGameInfo().SkinPlayer, 1);
    EXPECT_EQ(GameController::Instance().MyGameInfo().SkinOpponent, 0);
}

TEST_F(SettingsPage, TheSoundSwitchClicksOnlyWhenItTurnsSoundOn) {
    OpenFromMenu();
    ASSERT_TRUE(Switch("Sound").IsOn());
    audio->Clear();
    Click(std::string(kPanel) + "Sound");
    EXPECT_TRUE(SoundController::IsMute());
    // Checked with the page still open: the switch stores its state by itself, without waiting for
    // Done.
    EXPECT_EQ(engine::Preferences().GetInt(SoundController::KEY_MUTE, 0), 1);
    EXPECT_EQ(CountPlayed("Sounds/click"), 0);
    Click(std::string(kPanel) + "Sound");
    EXPECT_FALSE(SoundController::IsMute());
    // Counted since the clear above, so this one click belongs to switching on and none to
    // switching off.
    EXPECT_EQ(CountPlayed("Sounds/click"), 1);
}

TEST_F(SettingsPage, OnlyABoardSizeChangeSinceTheLastCloseAsksForANewGame) {
    OpenFromMenu();
    Listener listener;
    MessageEventMgr::Default().Register(listener, false);
    const std::string done = std::string(kPanel) + "Done";
    Click(done);  // nothing changed
    Click("Canvas/MainPage/SettingBtn");
    Frames(20);
    Choose("BoardSize", 2);  // 8 x 8 to 10 x 10
    Click(done);
    Click("Canvas/MainPage/SettingBtn");
    Frames(20);
    Click(done);  // nothing changed since
    // The listener is a local object, so it is taken off the list before the test returns and its
    // lifetime ends.
    MessageEventMgr::Default().UnRegister(listener);
    // One entry per close. The third is false although the board is no longer the 8 x 8 of the
    // start, so a change is measured against the previous close and not against the first opening.
    EXPECT_EQ(listener.resumes, (std::vector<bool>{false, true, false}));
    // The skin is announced on every close, changed or not.
    EXPECT_EQ(listener.skins, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(GameController::Instance().MyGameInfo().CurrentBoardSize,
              GameBoardSizeType::Size10x10);
    EXPECT_EQ(engine::Preferences().GetString("kBoardSize"), "2");
    EXPECT_EQ(engine::Preferences().GetString("kSkinId"), "0");
}

TEST_F(SettingsPage, TheBoardSkinChangesTheMenuBackgroundAtOnce) {
    OpenFromMenu();
    // The background belongs to the canvas and not to the main page, so it can be read while the
    // settings page is up.
    const auto background = [this] {
        return Get("Canvas/Background").GetComponent<engine::Image>()->Picture();
    };
    EXPECT_EQ(background(), GameController::Instance().GetBackgroundSprite(0));
    Choose("SkinBoard", 2);
    // Done has not been tapped, so both the picture and the game info must follow the list
    // directly.
    EXPECT_EQ(background(), GameController::Instance().GetBackgroundSprite(2));
    EXPECT_EQ(GameController::Instance().MyGameInfo().SkinBoard, 2);
}

TEST_F(SettingsPage, ThePrivacyButtonOpensThePrivacyPolicy) {
    OpenFromMenu();
    Click(std::string(kPanel) + "Privacy");
    // The last entry is the page just opened; comparing it with the constant means that a changed
    // address needs no edit here.
    EXPECT_EQ(engine::Application::Instance().OpenedWebPages().back(),
              WebPages::kDefaultPrivacyPolicy);
}

}  // namespace
}  // namespace draughts::testing
