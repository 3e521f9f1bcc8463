/*
 * Fills the settings page from the stored game info, keeps the rule list in step with the options
 * that make up a rule, and stores the choices when the page closes. initValues copies the info
 * into the controls silently and then attaches the handlers. From there a preset rule sets the
 * options, and an option change recomputes the rule; isRuleSelect and ruleHandler_ keep the two
 * from answering each other. ClosePage stores the values, tells listeners whether to restart, and
 * returns to the game or the menu. Enabling the page also sets the shared scene name to Settings.
 */
#include "menu/SettingController.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "menu/MenuManager.h"
#include "menu/WebPages.h"
#include "settings/BoardCoordinates.h"
#include "settings/DataConst.h"
#include "settings/GameController.h"
#include "settings/ResultRecord.h"
#include "shell/MessageEventMgr.h"
#include "shell/MsgBox.h"
#include "shell/SoundController.h"

namespace draughts {

namespace {

constexpr const char* kGameScene = "GameScene";

// The label of the option a list shows, as the tables know it.
std::string SelectedLabel(const engine::Dropdown* list) {
    // The empty check must come before the index below, since a list without options has no text
    // to read.
    if (list == nullptr || list->Options().empty()) {
        return {};
    }
    return list->Options()[static_cast<std::size_t>(list->Value())].text;
}

// A missing list counts as entry 0, which is then the value finalizeSetting stores for a skin and
// OnValidateRule uses for the capture or king option.
int SelectedIndex(const engine::Dropdown* list) {
    return list != nullptr ? list->Value() : 0;
}

// A missing toggle counts as off, so finalizeSetting stores 0 for it.
bool IsOn(const engine::Toggle* toggle) {
    return toggle != nullptr && toggle->IsOn();
}

// The options go in before the selection, which needs entries to point at. The silent setter keeps
// filling the list from looking like a choice by the player.
void FillLabels(engine::Dropdown& list, const LabelTable& table, int selected) {
    list.ClearOptions();
    list.AddOptions(DataConst::Labels(table));
    list.SetValueWithoutNotify(selected);
}

void FillPictures(engine::Dropdown& list, const std::vector<engine::PictureRef>& pictures,
                  int selected) {
    list.ClearOptions();
    list.AddOptions(pictures);
    list.SetValueWithoutNotify(selected);
}

}  // namespace

void SettingController::onStart() {
    initValues();
    StartListenMessage();
}

void SettingController::onDestroy() {
    EndListenMessage();
}

void SettingController::onEnable() {
    EnterSettingsScreen();
}

void SettingController::onDisable() {
    LeaveSettingsScreen();
}

void SettingController::EnterSettingsScreen() {
    GameController& state = GameController::Instance();
    // Without this check, entering twice would record Settings as its own last scene, and leaving
    // would then lead back to Settings instead of the scene before it.
    if (state.CurrentSceneName() != SceneName::Settings) {
        state.SetLastSceneName(state.CurrentSceneName());
        state.SetCurrentSceneName(SceneName::Settings);
    }
    enteredSettings_ = true;
}

void SettingController::LeaveSettingsScreen() {
    if (!enteredSettings_) {
        return;
    }
    enteredSettings_ = false;
    engine::World& world = GetWorld();
    // The hook needs its own id to remove itself, but the id is known only after AddFrameHook
    // returns. The shared integer is filled in then and lives as long as the hook does. The hook
    // captures the world and not this page, which may be gone when it runs.
    auto hook = std::make_shared<int>(0);
    *hook = world.AddFrameHook(engine::FramePhase::Input, [&world, hook] {
        // Removal comes first, so the hook runs once even when it returns early below.
        world.RemoveFrameHook(*hook);
        // A settings page shown again meanwhile keeps the screen.
        if (world.FindComponent<SettingController>() != nullptr) {
            return;
        }
        GameController& state = GameController::Instance();
        // The name is put back only while it still says Settings; a scene that has set its own
        // name in the meantime keeps it.
        if (state.CurrentSceneName() == SceneName::Settings) {
            state.SetCurrentSceneName(state.LastSceneName());
        }
    });
}

void SettingController::initValues() {
    GameController& state = GameController::Instance();
    const GameInfo& info = state.MyGameInfo();
    const DataConst& labels = DataConst::Instance();
    // The listeners hold a handle, not a raw pointer, and look the page up at each call, so a
    // change reported after the page has gone is ignored.
    const engine::Handle<SettingController> self = engine::HandleTo(*this);
    const auto attach = [&self](engine::Dropdown* list, void (SettingController::*handler)(int)) {
        if (list != nullptr) {
            list->OnValueChanged().AddListener([self, handler](int value) {
                if (SettingController* page = self.Get()) {
                    (page->*handler)(value);
                }
            });
        }
    };
    const auto attachToggle = [&self](engine::Toggle* toggle,
                                      void (SettingController::*handler)(bool)) {
        if (toggle != nullptr) {
            toggle->OnValueChanged().AddListener([self, handler](bool on) {
                if (SettingController* page = self.Get()) {
                    (page->*handler)(on);
                }
            });
        }
    };

    if (engine::Dropdown* list = skinBoardDrop.Get()) {
        FillPictures(*list, state.BoardSkinSprite(), info.SkinBoard);
        attach(list, &SettingController::onSkinBoardChange);
    }
    // Both piece lists are filled from the same pictures, so equal indexes mean equal skins. The
    // two piece skin handlers rely on this when they compare values.
    if (engine::Dropdown* list = skinPlayerDrop.Get()) {
        FillPictures(*list, state.pieceSkinSprite(), info.SkinPlayer);
    }
    if (engine::Dropdown* list = skinEnemyDrop.Get()) {
        FillPictures(*list, state.pieceSkinSprite(), info.SkinOpponent);
    }
    if (engine::Dropdown* list = playAsDrop.Get()) {
        // The enum value serves directly as the list index, so the order of a label table has to
        // match its enum. The other label lists below depend on this too.
        FillLabels(*list, labels.PlayasValues(), static_cast<int>(info.CurrentPlayAsType));
        attach(list, &SettingController::OnPlayAsValueChange);
    }
    if (engine::Dropdown* list = boardSizeDrop.Get()) {
        FillLabels(*list, labels.BoardSizeValues(), static_cast<int>(info.CurrentBoardSize));
        attach(list, &SettingController::OnBoardSizeValueChange);
    }
    if (engine::Dropdown* list = ruleDrop.Get()) {
        FillLabels(*list, labels.RuleValues(), static_cast<int>(ShownFamily(info)));
        AttachRuleHandler();
    }
    if (engine::Dropdown* list = captureDrop.Get()) {
        FillLabels(*list, labels.CaptureValues(), static_cast<int>(info.CurrentCaptureType));
        attach(list, &SettingController::OnCaptureValueChange);
    }
    if (engine::Dropdown* list = kingDrop.Get()) {
        FillLabels(*list, labels.KingValues(), static_cast<int>(info.CurrentKingType));
        attach(list, &SettingController::OnKingValueChange);
    }
    if (engine::Toggle* toggle = menCapture.Get()) {
        // The info keeps its switches as integers: a value above 0 shows as on, and
        // finalizeSetting writes back 1 or 0.
        toggle->SetIsOnWithoutNotify(info.MenCanCaptureBackward > 0);
        attachToggle(toggle, &SettingController::onSelectToggleMen);
    }
    if (engine::Toggle* toggle = kingPriority.Get()) {
        toggle->SetIsOnWithoutNotify(info.KingPriority > 0);
        attachToggle(toggle, &SettingController::onKingCapturePriorityToggle);
    }
    if (engine::Toggle* toggle = showHint.Get()) {
        toggle->SetIsOnWithoutNotify(info.ShowHint > 0);
    }
    if (engine::Toggle* toggle = sound.Get()) {
        toggle->SetIsOnWithoutNotify(!SoundController::IsMute());
    }
    if (engine::Toggle* toggle = coordinates.Get()) {
        toggle->SetIsOnWithoutNotify(BoardCoordinates::Shown());
    }
    shouldRestartGame = false;
}

void SettingController::AttachRuleHandler() {
    engine::Dropdown* list = ruleDrop.Get();
    if (list == nullptr) {
        return;
    }
    const engine::Handle<SettingController> self = engine::HandleTo(*this);
    // The listener's id is kept because OnValidateRule takes this listener off and then calls here
    // again, which gives a new id each time.
    ruleHandler_ = list->OnValueChanged().AddListener([self](int value) {
        if (SettingController* page = self.Get()) {
            page->OnRuleValueChange(value);
        }
    });
}

void SettingController::OnPlayAsValueChange(int) {
    SoundController::ClickPlaySound();
}

void SettingController::OnBoardSizeValueChange(int) {
    SoundController::ClickPlaySound();
}

void SettingController::OnRuleValueChange(int value) {
    SoundController::ClickPlaySound();
    // The setters in preset notify, and the option handlers end in OnValidateRule. This flag makes
    // it return at once; otherwise a half-applied preset would be judged. Going from International
    // to AmericanStandard, the first step gives MandatoryChooseAny with FlyingKing, which fits
    // neither family, and the list would jump to Custom.
    isRuleSelect = true;
    const auto preset = [this](GameCaptureType capture, GameKingType king, bool men) {
        if (engine::Dropdown* list = captureDrop.Get()) {
            list->SetValue(static_cast<int>(capture));
        }
        if (engine::Dropdown* list = kingDrop.Get()) {
            list->SetValue(static_cast<int>(king));
        }
        if (engine::Toggle* toggle = kingPriority.Get()) {
            toggle->SetIsOn(true);
        }
        if (engine::Toggle* toggle = menCapture.Get()) {
            toggle->SetIsOn(men);
        }
    };
    // These presets have to agree with the conditions in FamilyOf, or the next option change would
    // name a different rule. Custom matches neither branch and leaves the options as they are.
    if (value == static_cast<int>(GameRuleType::AmericanStandard)) {
        preset(GameCaptureType::MandatoryChooseAny, GameKingType::NoFlying, false);
    } else if (value == static_cast<int>(GameRuleType::International)) {
        preset(GameCaptureType::Mandatory, GameKingType::FlyingKing, true);
    }
    isRuleSelect = false;
}

void SettingController::OnCaptureValueChange(int) {
    SoundController::ClickPlaySound();
    OnValidateRule();
}

void SettingController::OnKingValueChange(int) {
    SoundController::ClickPlaySound();
    OnValidateRule();
}

void SettingController::onSelectToggleMen(bool) {
    SoundController::ClickPlaySound();
    OnValidateRule();
}

void SettingController::onKingCapturePriorityToggle(bool) {
    SoundController::ClickPlaySound();
    OnValidateRule();
}

// Works out the rule from its options, the reverse of the presets in OnRuleValueChange. Mandatory,
// FlyingKing, king priority and men capturing backward together give International; switch off
// king priority alone and the result is Custom.
GameRuleType SettingController::FamilyOf(GameCaptureType capture, GameKingType king,
                                         bool kingPriority, bool menCapture) {
    if (capture == GameCaptureType::Mandatory && king == GameKingType::FlyingKing && kingPriority &&
        menCapture) {
        return GameRuleType::International;
    }
    if (capture == GameCaptureType::MandatoryChooseAny && king == GameKingType::NoFlying &&
        kingPriority && !menCapture) {
        return GameRuleType::AmericanStandard;
    }
    return GameRuleType::Custom;
}

// Picks the rule to show for stored values, whose rule and options may disagree. International
// stored with NoFlying gives Custom, because the options no longer fit. A stored Custom stays
// Custom even if its options happen to match a family, unlike in OnValidateRule, which goes by the
// options alone.
GameRuleType SettingController::ShownFamily(const GameInfo& info) {
    if (info.CurrentRule == GameRuleType::Custom) {
        return GameRuleType::Custom;
    }
    const GameRuleType family = FamilyOf(info.CurrentCaptureType, info.CurrentKingType,
                                         info.KingPriority > 0, info.MenCanCaptureBackward > 0);
    return family == info.CurrentRule ? family : GameRuleType::Custom;
}

void SettingController::OnValidateRule() {
    if (isRuleSelect) {
        return;
    }
    engine::Dropdown* rules = ruleDrop.Get();
    if (rules == nullptr) {
        return;
    }
    // SetValue notifies, so the rule listener is off while the list is updated. Left on, it would
    // treat the update as the player's choice, click a second time and apply a preset over the
    // options just read.
    rules->OnValueChanged().RemoveListener(ruleHandler_);
    const GameRuleType family =
        FamilyOf(static_cast<GameCaptureType>(SelectedIndex(captureDrop.Get())),
                 static_cast<GameKingType>(SelectedIndex(kingDrop.Get())), IsOn(kingPriority.Get()),
                 IsOn(menCapture.Get()));
    rules->SetValue(static_cast<int>(family));
    AttachRuleHandler();
}

void SettingController::onSkinBoardChange(int value) {
    SoundController::ClickPlaySound();
    // The board skin goes into the shared info at once, ahead of the other choices, but it is
    // saved only when finalizeSetting runs.
    GameController::Instance().MyGameInfo().SkinBoard = value;
}

void SettingController::onSkinPlayerChange(int value) {
    SoundController::ClickPlaySound();
    engine::Dropdown* enemy = skinEnemyDrop.Get();
    // Keeps the two sides on different skins by moving the other one. If the enemy has 2 and the
    // player picks 2, the enemy goes to 0; if both would be 0, the enemy goes to 1. The new value
    // always differs from the picked one, so the mirrored check in onSkinEnemyChange finds nothing
    // to move back.
    if (enemy != nullptr && enemy->Value() == value) {
        enemy->SetValue(value == 0 ? 1 : 0);
    }
}

void SettingController::onSkinEnemyChange(int value) {
    SoundController::ClickPlaySound();
    engine::Dropdown* player = skinPlayerDrop.Get();
    if (player != nullptr && player->Value() == value) {
        player->SetValue(value == 0 ? 1 : 0);
    }
}

void SettingController::onSelectToggleShowHint(bool) {
    SoundController::ClickPlaySound();
}

void SettingController::onSelectToggleSound(bool on) {
    // The mute state changes before the click is requested, so the click already follows the new
    // setting.
    SoundController::SetMute(!on);
    SoundController::ClickPlaySound();
}

void SettingController::onSelectToggleCoordinates(bool on) {
    BoardCoordinates::SetShown(on);
    SoundController::ClickPlaySound();
}

void SettingController::onDropdownClick() {
    SoundController::ClickPlaySound();
}

void SettingController::selectSkinBg() {
    SoundController::ClickPlaySound();
}

void SettingController::selectSkinBoard() {
    SoundController::ClickPlaySound();
}

void SettingController::onStageClick() {
    SoundController::ClickPlaySound();
}

void SettingController::onTitleClick() {
    SoundController::ClickPlaySound();
}

void SettingController::finalizeSetting() {
    GameInfo& info = GameController::Instance().MyGameInfo();
    const DataConst& labels = DataConst::Instance();
    // Here the shown text is looked up in the label table to get the value, rather than using the
    // list position.
    info.CurrentPlayAsType =
        static_cast<PlayAsType>(labels.getPlayasIndex(SelectedLabel(playAsDrop.Get())));
    const auto boardSize = static_cast<GameBoardSizeType>(
        labels.getBoardSizeIndex(SelectedLabel(boardSizeDrop.Get())));
    // The comparison must come before the new size is stored, as the two would be equal
    // afterwards. A restart that is already due is not cancelled.
    if (!shouldRestartGame) {
        shouldRestartGame = info.CurrentBoardSize != boardSize;
    }
    info.CurrentBoardSize = boardSize;
    info.CurrentRule =
        static_cast<GameRuleType>(labels.getRuleIndex(SelectedLabel(ruleDrop.Get())));
    info.CurrentCaptureType =
        static_cast<GameCaptureType>(labels.getCaptureIndex(SelectedLabel(captureDrop.Get())));
    info.CurrentKingType =
        static_cast<GameKingType>(labels.getKingIndex(SelectedLabel(kingDrop.Get())));
    info.MenCanCaptureBackward = IsOn(menCapture.Get()) ? 1 : 0;
    info.ShowHint = IsOn(showHint.Get()) ? 1 : 0;
    info.KingPriority = IsOn(kingPriority.Get()) ? 1 : 0;
    info.SkinId = skinIndex;
    info.SkinBoard = SelectedIndex(skinBoardDrop.Get());
    info.SkinPlayer = SelectedIndex(skinPlayerDrop.Get());
    info.SkinOpponent = SelectedIndex(skinEnemyDrop.Get());
    // Saving comes last, when the fields above all hold their new values.
    info.SaveData();
}

void SettingController::onResumeGame() {
    SoundController::ClickPlaySound();
    ClosePage();
}

void SettingController::ClosePage() {
    // This runs first because it settles shouldRestartGame and updates the info before listeners
    // are told to resume.
    finalizeSetting();
    const bool restart = shouldRestartGame;
    const std::int32_t skin = skinIndex;
    MessageEventMgr::Default().BroadcastEvent<IMessageEventPauseGamePlay>(
        [restart, skin](IMessageEventPauseGamePlay& listener) {
            // Each listener is told to resume before it is told the skin.
            listener.onResumeGamePlay(restart);
            listener.onSkinChange(skin);
        });
    // Only a board-size change since the last close restarts the game.
    shouldRestartGame = false;
    // Over the game scene the callback, if set, finishes the closing. Elsewhere the menu goes back
    // to its first page, and with no menu present nothing more happens.
    if (GetWorld().Scenes().ActiveSceneName() == kGameScene) {
        if (onClosedOverGame) {
            onClosedOverGame();
        }
    } else if (MenuManager* menu = MenuManager::instance()) {
        menu->showPage(0);
    }
}

void SettingController::showPrivacyPolicy() {
    engine::Application::Instance().OpenWebPage(WebPages::PrivacyPolicy());
}

void SettingController::onResetRecord() {
    SoundController::ClickPlaySound();
    // The totals are read when the question opens. With 3 wins, 1 loss and 2 draws it reads "Won
    // 3, lost 1, drawn 2. Clear the record?", and the record is reset only from the dialog's
    // callback.
    const ResultCounts total = ResultRecord::Total();
    const std::string message = "Won " + std::to_string(total.wins) + ", lost " +
                                std::to_string(total.losses) + ", drawn " +
                                std::to_string(total.draws) + ". Clear the record?";
    MsgBox::ShowDialogYesNo(
        Object(), "Reset record?", message, [] { ResultRecord::Reset(); }, [] {});
}

// One press closes one layer: first a question, then an expanded list, then the page. With a list
// open, it takes a second press to close the page and store the settings.
void SettingController::OnDisableTopLayoutPressed() {
    // An open question over the page is answered No first.
    if (MsgBox* question = MsgBox::OpenIn(GetWorld())) {
        question->onNoClick();
        return;
    }
    // The screen behind the page hears the same press and gives its click.
    if (!CloseOpenList()) {
        ClosePage();
    }
}

bool SettingController::CloseOpenList() {
    for (const engine::Handle<engine::Dropdown>* list :
         {&playAsDrop, &boardSizeDrop, &ruleDrop, &captureDrop, &kingDrop, &skinBoardDrop,
          &skinPlayerDrop, &skinEnemyDrop}) {
        // The search stops at the first expanded list, and the true result tells the caller that
        // the press has been used.
        if (engine::Dropdown* open = list->Get(); open != nullptr && open->IsExpanded()) {
            open->Hide();
            return true;
        }
    }
    return false;
}

}  // namespace draughts
