/*
 * Checks AudioSource against a RecordingAudio backend, which notes every sound started and lets a
 * test decide when a voice ends. The backend is shared by all of Audio, so the fixture installs a
 * fresh one before each test and takes it away afterwards. Sources reach it through Audio, and the
 * tests compare their IsPlaying with the recorded voices. The last test works without the fixture,
 * on the silent default.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        recording = std::make_shared<RecordingAudio>();
        Audio::SetBackend(recording);
    }
    // A null backend brings back the silent default, so later tests do not play into this
    // recording.
    void TearDown() override { Audio::SetBackend(nullptr); }

    World world;
    std::shared_ptr<RecordingAudio> recording;
};

TEST_F(AudioSourceTest, OneShotsOverlapAndTheSourcePlaysWhileAnySounds) {
    AudioSource& source = world.CreateObject("Sound").AddComponent<AudioSource>();
    source.SetVolume(0.4F);
    const AudioClipRef click = Audio::LoadClip("Sounds/click");
    const AudioClipRef slide = Audio::LoadClip("Sounds/slide");
    ASSERT_TRUE(click && slide);
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(click);
    source.PlayOneShot(slide, 0.5F);
    // The same clip again gets a voice of its own instead of restarting the first.
    source.PlayOneShot(click);
    EXPECT_EQ(recording->PlayedPaths(),
              (std::vector<std::string>{"Sounds/click", "Sounds/slide", "Sounds/click"}));
    EXPECT_FLOAT_EQ(recording->PlayedSounds()[0].volume, 0.4F);
    // The volume of a one-shot is scaled by the source's: 0.4 x 0.5 = 0.2. The click above gave no
    // scale and kept 0.4.
    EXPECT_FLOAT_EQ(recording->PlayedSounds()[1].volume, 0.2F);
    EXPECT_TRUE(source.IsPlaying());

    recording->Finish(recording->PlayedSounds()[0].voice);
    recording->Finish(recording->PlayedSounds()[1].voice);
    // Two of the three voices have ended; the second click still sounds.
    EXPECT_TRUE(source.IsPlaying());
    recording->FinishAll();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, CurrentClipPlaysLoopsAndStops) {
    AudioSource& source = world.CreateObject("Music").AddComponent<AudioSource>();
    source.SetClip(Audio::LoadClip("Sounds/win"));
    source.SetLoop(true);
    source.Play();
    ASSERT_EQ(recording->PlayedSounds().size(), 1U);
    EXPECT_TRUE(recording->PlayedSounds()[0].loop);
    EXPECT_TRUE(source.IsPlaying());

    // Playing again starts the clip over: the old voice ends.
    const VoiceId first = recording->PlayedSounds()[0].voice;
    source.Play();
    EXPECT_FALSE(recording->IsPlaying(first));
    EXPECT_TRUE(source.IsPlaying());

    source.SetVolume(0.25F);
    // The new volume reaches the voice already playing. Its index is 1 because ended sounds stay
    // in the record.
    EXPECT_FLOAT_EQ(recording->PlayedSounds()[1].volume, 0.25F);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsOneShotsAndAnInactiveSourceIsSilent) {
    SceneObject& object = world.CreateObject("Sound");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.PlayOneShot(Audio::LoadClip("Sounds/eat"));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(recording->IsPlaying(recording->PlayedSounds()[0].voice));

    source.PlayOneShot(Audio::LoadClip("Sounds/eat"));
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(Audio::LoadClip("Sounds/eat"));
    source.SetClip(Audio::LoadClip("Sounds/win"));
    source.Play();
    // The two one-shots from before the deactivation; neither the one-shot nor Play on the
    // inactive object added a sound.
    EXPECT_EQ(recording->PlayedSounds().size(), 2U);
}

TEST_F(AudioSourceTest, MissingClipPlaysNothing) {
    recording->MakeMissing("Sounds/none");
    EXPECT_EQ(Audio::LoadClip("Sounds/none"), nullptr);
    AudioSource& source = world.CreateObject("Sound").AddComponent<AudioSource>();
    source.PlayOneShot(nullptr);
    source.Play();  // no current clip
    EXPECT_TRUE(recording->PlayedSounds().empty());
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceIsActivated) {
    SceneObject& object = world.CreateObject("Sound");
    // Inactive before the component is added, so that the clip and the flag are set before the
    // source wakes.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(Audio::LoadClip("Sounds/lose"));
    source.SetPlayOnAwake(true);
    EXPECT_TRUE(recording->PlayedSounds().empty());
    object.SetActive(true);
    EXPECT_EQ(recording->PlayedPaths(), (std::vector<std::string>{"Sounds/lose"}));
}

TEST(SilentAudio, IsTheDefaultAndPlaysNothing) {
    Audio::SetBackend(nullptr);
    World world;
    AudioSource& source = world.CreateObject("Sound").AddComponent<AudioSource>();
    const AudioClipRef clip = Audio::LoadClip("Sounds/click");
    // A clip still loads on the silent backend, so null keeps its meaning of a missing clip.
    ASSERT_NE(clip, nullptr);
    source.PlayOneShot(clip);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine
