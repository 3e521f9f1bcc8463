/*
 * Plays sounds through the mixer backend from files written to a temporary folder. A WAV is built
 * byte by byte, and the callback given to Open maps clip names to files. The loaded clip is then
 * started several times, and the voice ids are followed through playing, stopping and reuse. Where
 * no audio driver opens, the test is skipped.
 */
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Files.h"
#include "engine/sdl/MixerAudio.h"
#include "support/TempDir.h"

namespace engine::sdl {
namespace {

// A mono 16-bit WAV of a short tone.
std::vector<std::uint8_t> ToneWav(int samples) {
    std::vector<std::uint8_t> bytes;
    // WAV numbers go lowest byte first: 22050 is 0x5622 and is written as 22 56 00 00.
    const auto put32 = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    const auto put16 = [&](std::uint16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    const auto tag = [&](const char* text) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(text[i]));
        }
    };
    // Two bytes for each mono 16-bit sample.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples) * 2U;
    tag("RIFF");
    // The size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's heading make 36.
    put32(36U + dataSize);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    // Bytes a second: 22050 samples of 2 bytes.
    put32(44100);
    put16(2);
    put16(16);
    tag("data");
    put32(dataSize);
    for (int i = 0; i < samples; ++i) {
        // Goes through the signed type first, because converting a negative double straight to an
        // unsigned type is undefined.
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * std::sin(i * 0.1))));
    }
    return bytes;
}

TEST(MixerAudio, PlaysOverlappingVoicesAndStopsThem) {
    testsupport::TempDir folder;
    // One second of sound, so that the voices are still playing when they are checked.
    ASSERT_TRUE(WriteFileAtomically(folder / "click.wav", ToneWav(22050)));
    ASSERT_TRUE(WriteFileAtomically(folder / "broken.wav", std::string("RIFF....WAVEjunk")));
    auto audio =
        MixerAudio::Open([&](std::string_view path) -> std::optional<std::filesystem::path> {
            if (path == "Sounds/click") {
                return folder / "click.wav";
            }
            if (path == "Sounds/broken") {
                return folder / "broken.wav";
            }
            return std::nullopt;
        });
    if (!audio) {
        GTEST_SKIP() << "no audio driver on this machine";
    }
    EXPECT_EQ(audio->LoadClip("Sounds/none"), nullptr);
    EXPECT_EQ(audio->LoadClip("Sounds/broken"), nullptr);
    const AudioClipRef click = audio->LoadClip("Sounds/click");
    ASSERT_NE(click, nullptr);
    // Loading the same name again gives the same clip.
    EXPECT_EQ(audio->LoadClip("Sounds/click"), click);

    const VoiceId first = audio->Play(*click, 0.4F, false);
    const VoiceId second = audio->Play(*click, 1.0F, true);
    // An id of 0 means that no voice was started.
    ASSERT_NE(first, 0U);
    ASSERT_NE(second, 0U);
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio->IsPlaying(first));
    EXPECT_TRUE(audio->IsPlaying(second));
    audio->SetVolume(first, 2.0F);
    audio->Stop(first);
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_TRUE(audio->IsPlaying(second));
    // Ids that were never given, or whose channel was taken again, do nothing.
    audio->Stop(0);
    audio->Stop(0xFFFFFFFFFFFFULL);
    const VoiceId third = audio->Play(*click, 1.0F, false);
    // The third voice may have taken the channel that the first one left, yet the old id must not
    // stop it.
    audio->Stop(first);
    EXPECT_TRUE(audio->IsPlaying(third));
    audio->Stop(second);
    audio->Stop(third);
    EXPECT_FALSE(audio->IsPlaying(second));
    // A clip of another backend plays nothing.
    EXPECT_EQ(audio->Play(AudioClip("Sounds/click"), 1.0F, false), 0U);
}

}  // namespace
}  // namespace engine::sdl
