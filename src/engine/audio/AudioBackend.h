#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound loaded by resource path ("Sounds/click"). What it holds is the backend's business.
class AudioClip {
public:
    explicit AudioClip(std::string path) : path_(std::move(path)) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// One sound being played; 0 is no voice.
using VoiceId = std::uint64_t;

// The sound device. Every operation is safe with any argument: an unknown voice is ignored, a
// clip of another backend plays nothing. Volumes run from 0 to 1 and are clamped into it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Empty, with a log line, when the clip cannot be found or decoded.
    virtual AudioClipRef LoadClip(std::string_view resourcePath) = 0;
    // Plays the clip from its start, once or looping, next to everything already playing.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
};

// The process's sound device: silent until a program or a test installs one (the game installs
// SDL_mixer, or stays silent when there is no audio device).
class Audio {
public:
    static std::shared_ptr<AudioBackend> Backend();
    // Null puts the silent backend back.
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
    static AudioClipRef LoadClip(std::string_view resourcePath) {
        return Backend()->LoadClip(resourcePath);
    }
};

// Plays nothing; loads every clip so that callers behave as with sound.
class SilentAudio : public AudioBackend {
public:
    AudioClipRef LoadClip(std::string_view resourcePath) override;
    VoiceId Play(const AudioClip&, float, bool) override { return 0; }
    void Stop(VoiceId) override {}
    bool IsPlaying(VoiceId) const override { return false; }
    void SetVolume(VoiceId, float) override {}
};

}  // namespace engine
