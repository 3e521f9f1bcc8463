/*
 * Tests the sound controller through its traces: the clips, volumes and loop flags noted by a
 * recording audio backend, and the mute switch kept in the preference store. The fixture empties
 * the stored preferences and then calls Restart, which replaces the world, the controller's static
 * state, the loaded preferences and the backend. Tests call the static operations directly and
 * fetch the live controller only for its pool and its direct operations. Calling Restart in the
 * middle of a test shows what survives in the preferences file alone.
 */
#include "shell/SoundController.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/World.h"
#include "engine/services/Paths.h"
#include "engine/services/PreferenceStore.h"

namespace draughts {
namespace {

using Paths = std::vector<std::string>;

// A fresh run of the game as far as sound goes: a world, a recording sound device and the
// preference store reopened from its file.
class SoundControllerTest : public ::testing::Test {
protected:
    // The emptied store must be committed before Restart, which reopens the file and would
    // otherwise load what an earlier test left there.
    SoundControllerTest() {
        engine::testing::ResetPreferences();
        engine::Preferences().DeleteAll();
        engine::Preferences().Commit();
        Restart();
    }
    // The world goes first, while the backend is still set, so sources are torn down before the
    // device is. The static state is cleared after that, and the backend is removed so that later
    // tests do not play into this recording.
    ~SoundControllerTest() override {
        world.reset();
        SoundController::ResetForTests();
        engine::Audio::SetBackend(nullptr);
    }

    // ResetForTests has to follow the end of the world, because destroying the controller shuts
    // its operations down, as the last test shows. Resetting the preferences drops values that
    // were not committed. Pointers into the old world and references into the old recording must
    // not be used after this call.
    void Restart() {
        world.reset();
        SoundController::ResetForTests();
        engine::testing::ResetPreferences();
        audio = std::make_shared<engine::RecordingAudio>();
        engine::Audio::SetBackend(audio);
        world = std::make_unique<engine::World>();
    }

    // The reference holds until the next Restart or until the controller's object is destroyed.
    SoundController& Controller() {
        SoundController* controller = SoundController::Instance();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }

    // Whether the last voice played for `path` still sounds.
    bool Sounding(const std::string& path) const {
        // Searches from the newest entry, since one path may have been played several times and
        // only its latest voice counts. A path that was never played gives false.
        for (auto it = audio->PlayedSounds().rbegin(); it != audio->PlayedSounds().rend(); ++it) {
            if (it->path == path) {
                return audio->IsPlaying(it->voice);
            }
        }
        return false;
    }

    // Shared with the engine as its backend; the fixture keeps its own pointer to read the
    // recording. Each Restart starts an empty one.
    std::shared_ptr<engine::RecordingAudio> audio;
    std::unique_ptr<engine::World> world;
};

TEST_F(SoundControllerTest, NamedEffectsPlayTheirClipsOnceAtFortyPercent) {
    struct Effect {
        void (*play)();
        const char* path;
    };
    const Effect effects[] = {
        {&SoundController::ClickPlaySound, "Sounds/click"},
        {&SoundController::PlayErrorSound, "Sounds/error"},
        {&SoundController::PlaySlideSound, "Sounds/slide"},
        {&SoundController::PlayEatSound, "Sounds/eat"},
        {&SoundController::PlayKingSound, "Sounds/king"},
        {&SoundController::PlayWinSound, "Sounds/winmaster"},
        {&SoundController::PlayLoseSound, "Sounds/lose"},
        {&SoundController::PlayWin2Sound, "Sounds/win"},
        {&SoundController::PlayQueenSound, "Sounds/queen2"},
    };
    for (const Effect& effect : effects) {
        SCOPED_TRACE(effect.path);
        // Forgets the previous effect, so the count of one below belongs to this effect alone.
        audio->Clear();
        effect.play();
        ASSERT_EQ(audio->PlayedSounds().size(), 1U);
        const auto& played = audio->PlayedSounds().front();
        EXPECT_EQ(played.path, effect.path);
        EXPECT_FLOAT_EQ(played.volume, 0.4F);
        EXPECT_FALSE(played.loop);
    }
    EXPECT_EQ(Controller().Object().Name(), "[SoundController]");
    // Nine effects have played and none took a pool source; only loops use the pool.
    EXPECT_EQ(Controller().PoolSize(), 0U);
}

TEST_F(SoundControllerTest, OneShotsOverlap) {
    SoundController::PlaySlideSound();
    SoundController::PlayEatSound();
    EXPECT_EQ(audio->PlayedPaths(), (Paths{"Sounds/slide", "Sounds/eat"}));
    // Starting the second effect must not cut off the first.
    EXPECT_TRUE(Sounding("Sounds/slide"));
    EXPECT_TRUE(Sounding("Sounds/eat"));
}

TEST_F(SoundControllerTest, WhileMutedTheStaticOperationsAreSilentButTheDirectOnesWork) {
    SoundController::Play("Sounds/win");  // a loop started before the mute
    SoundController::SetMute(true);
    EXPECT_TRUE(SoundController::IsMute());
    // Drops the loop's own entry, so an empty record below speaks only for the calls made while
    // muted.
    audio->Clear();

    SoundController::ClickPlaySound();
    SoundController::PlayErrorSound();
    SoundController::PlayWinSound();
    SoundController::PlayOneShot("Sounds/king");
    SoundController::Play("Sounds/lose");
    EXPECT_TRUE(audio->PlayedSounds().empty());

    // Muting left the loop playing, and Stop does nothing until the mute is lifted.
    SoundController::Stop("Sounds/win");
    EXPECT_TRUE(Controller().GetAudio("Sounds/win")->IsPlaying());

    // The member operations do not consult the mute switch, neither to start a sound nor, with
    // StopBg below, to stop one.
    Controller().PlayBg("Sounds/slide");
    Controller().PlaySound("Sounds/eat");
    EXPECT_EQ(audio->PlayedPaths(), (Paths{"Sounds/slide", "Sounds/eat"}));
    Controller().StopBg("Sounds/slide");
    EXPECT_FALSE(Sounding("Sounds/slide"));

    SoundController::SetMute(false);
    // The same call that had no effect under the mute now ends the loop.
    SoundController::Stop("Sounds/win");
    EXPECT_FALSE(Controller().GetAudio("Sounds/win")->IsPlaying());
}

TEST_F(SoundControllerTest, LoopsTakePoolSourcesAndStoppedOnesAreReused) {
    SoundController& sound = Controller();
    SoundController::Play("Sounds/slide");
    SoundController::Play("Sounds/slide");
    // The first source is still busy, so the second loop of the same clip needs a source of its
    // own.
    ASSERT_EQ(sound.PoolSize(), 2U);
    const auto& played = audio->PlayedSounds();
    ASSERT_EQ(played.size(), 2U);
    EXPECT_TRUE(played[0].loop);
    EXPECT_TRUE(played[1].loop);
    EXPECT_FLOAT_EQ(played[0].volume, 0.4F);

    // One Stop ends the first of the two in pool order.
    engine::AudioSource* first = sound.GetAudio("Sounds/slide");
    // The source was looked up before this call, so it can be compared after it has been stopped
    // and reused.
    SoundController::Stop("Sounds/slide");
    EXPECT_FALSE(audio->IsPlaying(played[0].voice));
    EXPECT_TRUE(audio->IsPlaying(played[1].voice));
    // A stopped source has its object switched off; reuse switches it on again.
    EXPECT_FALSE(first->Object().ActiveSelf());

    // The next loop reuses that source instead of making a third.
    SoundController::Play("Sounds/king");
    EXPECT_EQ(sound.PoolSize(), 2U);
    // The same address proves the reuse, and the object takes the name of its new clip.
    EXPECT_EQ(sound.GetAudio("Sounds/king"), first);
    EXPECT_EQ(first->Object().Name(), "Sounds/king");
    EXPECT_TRUE(first->Object().ActiveSelf());

    // Pool sources live under the controller and survive scene changes with it.
    EXPECT_EQ(first->Object().Parent(), &sound.Object());
}

TEST_F(SoundControllerTest, AMissingClipIsSilentAndItsLoopCanStillBeStopped) {
    audio->MakeMissing("Sounds/none");
    SoundController::PlayOneShot("Sounds/none");
    SoundController::Play("Sounds/none");
    EXPECT_TRUE(audio->PlayedSounds().empty());
    // The loop occupies a pool source even though no voice was started for it.
    ASSERT_EQ(Controller().PoolSize(), 1U);
    SoundController::Stop("Sounds/none");
    SoundController::Play("Sounds/click");
    // Stop released the silent source, so this loop takes it over and the pool stays at one.
    EXPECT_EQ(Controller().PoolSize(), 1U);
}

TEST_F(SoundControllerTest, TheMuteSwitchIsStoredAsAnIntegerAndSurvivesARestart) {
    SoundController::SetMute(true);
    {
        // Committed at once: the file already holds it.
        const engine::PreferenceStore onDisk(engine::PreferencesFile());
        // The fallback of -1 tells a missing key apart from a stored 0 or 1.
        EXPECT_EQ(onDisk.GetInt("Mute", -1), 1);
    }
    // The controller and the loaded preferences are both replaced, so the mute can only come back
    // from the file.
    Restart();
    EXPECT_TRUE(SoundController::IsMute());
    SoundController::ClickPlaySound();
    EXPECT_TRUE(audio->PlayedSounds().empty());

    SoundController::SetMute(false);
    Restart();
    EXPECT_FALSE(SoundController::IsMute());

    struct Stored {
        const char* title;
        void (*store)(engine::PreferenceStore&);
        bool muted;
    };
    // Only the integer 1 means muted. Other integers, the text "1" and a missing key all read as
    // not muted.
    const Stored cases[] = {
        {"integer 1", [](engine::PreferenceStore& s) { s.SetInt("Mute", 1); }, true},
        {"integer 2", [](engine::PreferenceStore& s) { s.SetInt("Mute", 2); }, false},
        {"integer -1", [](engine::PreferenceStore& s) { s.SetInt("Mute", -1); }, false},
        {"text \"1\"", [](engine::PreferenceStore& s) { s.SetString("Mute", "1"); }, false},
        {"missing", [](engine::PreferenceStore& s) { s.DeleteKey("Mute"); }, false},
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.title);
        c.store(engine::Preferences());
        // Without the commit, Restart would reopen the file with the previous case's value.
        ASSERT_TRUE(engine::Preferences().Commit());
        Restart();
        EXPECT_EQ(SoundController::IsMute(), c.muted);
    }
}

TEST_F(SoundControllerTest, ASecondControllerRemovesItselfWithoutShuttingDown) {
    SoundController& live = Controller();
    engine::SceneObject& copy = world->CreateObject("copy");
    copy.AddComponent<SoundController>();
    // The copy is gone as soon as AddComponent returns, before any frame has run.
    EXPECT_TRUE(copy.IsDestroyed());
    world->StepFrame();
    // Ending a duplicate must not count as a shutdown, or the live controller would fall silent
    // with it.
    EXPECT_FALSE(SoundController::IsApplicationQuitting());
    EXPECT_EQ(SoundController::Instance(), &live);
}

TEST_F(SoundControllerTest, AfterShutDownEveryOperationDoesNothing) {
    Controller().Object().Destroy();
    world->StepFrame();
    // Once the live controller has been destroyed, Instance does not make a new one.
    EXPECT_EQ(SoundController::Instance(), nullptr);
    SoundController::ClickPlaySound();
    SoundController::Play("Sounds/win");
    SoundController::Stop("Sounds/win");
    SoundController::SetMute(true);
    EXPECT_TRUE(audio->PlayedSounds().empty());
    EXPECT_FALSE(SoundController::IsMute());
    // SetMute neither changes the switch nor writes the key after the shutdown.
    EXPECT_FALSE(engine::Preferences().HasKey("Mute"));
}

}  // namespace
}  // namespace draughts
