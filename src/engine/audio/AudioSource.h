#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

// A sound source on a scene object. It holds a current clip that it plays, loops and stops, and
// plays one-shot clips on top of it that overlap one another. The source plays while its current
// clip or any of its one-shots still sounds. A source that is disabled or destroyed falls silent.
class AudioSource : public Component {
public:
    const AudioClipRef& Clip() const { return clip_; }
    void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
    float Volume() const { return volume_; }
    // 0 to 1; applies at once to everything the source is playing.
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Play the current clip as soon as the source becomes active.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Plays the current clip from its start (a clip already playing starts again).
    void Play();
    // Stops the current clip and every one-shot.
    void Stop();
    // Plays `clip` once at the source's volume times `volumeScale`; an empty clip plays nothing.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0F);
    bool IsPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void Forget();

    AudioClipRef clip_;
    float volume_ = 1.0F;
    bool loop_ = false;
    bool playOnAwake_ = false;
    // The backend the voices belong to, so that a backend change never mixes voice ids.
    std::shared_ptr<AudioBackend> backend_;
    VoiceId current_ = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace engine
