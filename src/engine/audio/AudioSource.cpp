/*
 * Plays a source's current clip and one-shots through the process's backend and keeps their voice
 * ids. The ids mean something only to the backend that gave them, so the source remembers that
 * backend and stops everything on it before it moves to another. One-shots that have ended are
 * dropped from the list when another is played or IsPlaying is asked.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Clamp01(float value) {
    // NaN needs its own test, because its comparisons are all false and clamp would pass it
    // through.
    return std::isnan(value) ? 0.0F : std::clamp(value, 0.0F, 1.0F);
}

}  // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    if (!backend_) {
        return;
    }
    if (current_ != 0) {
        backend_->SetVolume(current_, volume_);
    }
    for (const OneShot& shot : oneShots_) {
        // Each one-shot keeps its own scale: with a volume of 0.5, a scale of 0.4 gives 0.2.
        backend_->SetVolume(shot.voice, volume_ * shot.scale);
    }
}

// Drops the ids without stopping their sounds, so Stop silences the voices first.
void AudioSource::Forget() {
    current_ = 0;
    oneShots_.clear();
}

void AudioSource::Play() {
    if (!IsActive()) {
        return;
    }
    std::shared_ptr<AudioBackend> backend = Audio::Backend();
    if (backend_ != backend) {
        // Must come before the new backend is stored, since Stop speaks to backend_ and the old
        // ids belong there.
        Stop();
        backend_ = backend;
    }
    if (current_ != 0) {
        backend_->Stop(current_);
        current_ = 0;
    }
    if (clip_) {
        current_ = backend_->Play(*clip_, volume_, loop_);
    }
}

void AudioSource::Stop() {
    if (backend_) {
        if (current_ != 0) {
            backend_->Stop(current_);
        }
        for (const OneShot& shot : oneShots_) {
            backend_->Stop(shot.voice);
        }
    }
    Forget();
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip || !IsActive()) {
        return;
    }
    std::shared_ptr<AudioBackend> backend = Audio::Backend();
    if (backend_ != backend) {
        Stop();
        backend_ = backend;
    }
    const float scale = Clamp01(volumeScale);
    const VoiceId voice = backend_->Play(*clip, volume_ * scale, false);
    // Voices that have played out are dropped here, so the list stays as long as what sounds.
    std::erase_if(oneShots_,
                  [this](const OneShot& shot) { return !backend_->IsPlaying(shot.voice); });
    // Voice 0 means that nothing is playing, so there is nothing to stop or adjust later.
    if (voice != 0) {
        oneShots_.push_back({voice, scale});
    }
}

bool AudioSource::IsPlaying() const {
    if (!backend_) {
        return false;
    }
    if (current_ != 0 && backend_->IsPlaying(current_)) {
        return true;
    }
    std::erase_if(oneShots_,
                  [this](const OneShot& shot) { return !backend_->IsPlaying(shot.voice); });
    return !oneShots_.empty();
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::onDisable() {
    Stop();
}

}  // namespace engine
