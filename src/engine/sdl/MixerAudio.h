#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

// Sound through SDL_mixer: every voice is a mixer channel, so one-shots overlap freely (the
// channels grow when all are busy). Voice ids carry the channel and a play count, so an old id
// never stops the sound that later took its channel.
class MixerAudio : public AudioBackend {
public:
    using Locator = std::function<std::optional<std::filesystem::path>(std::string_view)>;

    // Empty, with a log line, when there is no audio device; the game then runs silently.
    static std::shared_ptr<MixerAudio> Open(Locator locate);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    AudioClipRef LoadClip(std::string_view resourcePath) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;

private:
    class Clip;
    explicit MixerAudio(Locator locate);
    int ChannelOf(VoiceId voice) const;

    Locator locate_;
    std::unique_ptr<Subsystem> audio_;
    bool open_ = false;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
    std::vector<std::uint32_t> plays_;  // per channel: how often it has been started
};

}  // namespace engine::sdl
