/*
 * Records loads and plays instead of making sound; voice ids count up from 1, so that none is the
 * 0 that means no voice.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>

namespace engine {

AudioClipRef RecordingAudio::LoadClip(std::string_view resourcePath) {
    // Recorded before the missing test, so failed loads are listed too.
    loaded_.emplace_back(resourcePath);
    if (missing_.find(resourcePath) != missing_.end()) {
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::string(resourcePath));
}

VoiceId RecordingAudio::Play(const AudioClip& clip, float volume, bool loop) {
    const VoiceId voice = nextVoice_++;
    played_.push_back({clip.Path(), std::clamp(volume, 0.0F, 1.0F), loop, voice});
    playing_.insert(voice);
    return voice;
}

void RecordingAudio::Stop(VoiceId voice) {
    playing_.erase(voice);
}

bool RecordingAudio::IsPlaying(VoiceId voice) const {
    return playing_.count(voice) != 0;
}

void RecordingAudio::SetVolume(VoiceId voice, float volume) {
    // Rewrites the recorded entry, even for a voice that has ended, so PlayedSounds shows the last
    // volume set and not the one the sound started with.
    for (Played& played : played_) {
        if (played.voice == voice) {
            played.volume = std::clamp(volume, 0.0F, 1.0F);
        }
    }
}

std::vector<std::string> RecordingAudio::PlayedPaths() const {
    std::vector<std::string> paths;
    for (const Played& played : played_) {
        paths.push_back(played.path);
    }
    return paths;
}

}  // namespace engine
