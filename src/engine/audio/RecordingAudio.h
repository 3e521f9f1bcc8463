#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend for tests: it plays nothing and lists what was played. A voice counts as playing
// until it is stopped or the test finishes it, so tests decide when a sound has ended.
class RecordingAudio : public AudioBackend {
public:
    struct Played {
        std::string path;
        float volume = 1.0F;
        bool loop = false;
        VoiceId voice = 0;
    };

    AudioClipRef LoadClip(std::string_view resourcePath) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;

    const std::vector<Played>& PlayedSounds() const { return played_; }
    // The paths played, in order.
    std::vector<std::string> PlayedPaths() const;
    void Clear() { played_.clear(); }
    // Ends every voice (or one) as if its sound had played out.
    void FinishAll() { playing_.clear(); }
    void Finish(VoiceId voice) { playing_.erase(voice); }
    // Makes LoadClip fail for a path, as for a missing file.
    void MakeMissing(std::string path) { missing_.insert(std::move(path)); }
    const std::vector<std::string>& Loaded() const { return loaded_; }

private:
    std::vector<Played> played_;
    std::vector<std::string> loaded_;
    std::set<VoiceId> playing_;
    std::set<std::string, std::less<>> missing_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
