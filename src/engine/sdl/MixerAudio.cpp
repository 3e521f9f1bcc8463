/*
 * Plays sounds on SDL_mixer channels and hands out voice ids that go stale once their channel is
 * reused. Open starts the SDL audio subsystem, then the device, then the first channels; LoadClip
 * caches decoded chunks by resource path, and Play starts them. The later calls on a voice go
 * through ChannelOf, which compares the id with the play count kept for its channel, so a stale id
 * does nothing.
 */
#include "engine/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine::sdl {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;

// NaN is caught first because clamp would let it through to lround. Other values are limited to 0
// to 1 and scaled, so 0.5 gives 64 of SDL_mixer's 128.
int MixerVolume(float volume) {
    if (std::isnan(volume)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME));
}

}  // namespace

class MixerAudio::Clip : public AudioClip {
public:
    Clip(std::string path, ChunkPtr chunk) : AudioClip(std::move(path)), chunk_(std::move(chunk)) {}
    Mix_Chunk* Chunk() const { return chunk_.get(); }

private:
    ChunkPtr chunk_;
};

MixerAudio::MixerAudio(Locator locate) : locate_(std::move(locate)) {}

std::shared_ptr<MixerAudio> MixerAudio::Open(Locator locate) {
    std::shared_ptr<MixerAudio> audio(new MixerAudio(std::move(locate)));
    audio->audio_ = std::make_unique<Subsystem>(SDL_INIT_AUDIO);
    if (!audio->audio_->Ok()) {
        Log::Warning(std::string("no sound: cannot start SDL audio: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("no sound: cannot open the audio device: ") + Mix_GetError());
        return nullptr;
    }
    // Set only once the device is open, so that the destructor of a half-opened object leaves the
    // mixer alone.
    audio->open_ = true;
    audio->plays_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0U);
    return audio;
}

MixerAudio::~MixerAudio() {
    if (open_) {
        // Channels stop before the cache drops its chunks, and both happen while the mixer is
        // still open. The `audio_` member is destroyed only after this body.
        Mix_HaltChannel(-1);
        clips_.clear();
        Mix_CloseAudio();
    }
}

AudioClipRef MixerAudio::LoadClip(std::string_view resourcePath) {
    auto found = clips_.find(resourcePath);
    if (found != clips_.end()) {
        return found->second;
    }
    std::optional<std::filesystem::path> file = locate_ ? locate_(resourcePath) : std::nullopt;
    // Failures are not cached, so a later request for the same path tries again and logs again.
    if (!file) {
        Log::Warning("no sound file for " + std::string(resourcePath));
        return nullptr;
    }
    ChunkPtr chunk(Mix_LoadWAV(file->string().c_str()));
    if (!chunk) {
        Log::Warning("cannot load the sound " + file->string() + ": " + Mix_GetError());
        return nullptr;
    }
    auto clip = std::make_shared<const Clip>(std::string(resourcePath), std::move(chunk));
    clips_.emplace(std::string(resourcePath), clip);
    return clip;
}

VoiceId MixerAudio::Play(const AudioClip& clip, float volume, bool loop) {
    const auto* ours = dynamic_cast<const Clip*>(&clip);
    if (ours == nullptr) {
        return 0;
    }
    int channel = Mix_PlayChannel(-1, ours->Chunk(), loop ? -1 : 0);
    // No free channel: double them, 16 to 32 and so on up to 256, and try once more.
    if (channel < 0 && plays_.size() < static_cast<std::size_t>(kMaxChannels)) {
        const int more = std::min(static_cast<int>(plays_.size()) * 2, kMaxChannels);
        plays_.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), 0U);
        channel = Mix_PlayChannel(-1, ours->Chunk(), loop ? -1 : 0);
    }
    if (channel < 0 || static_cast<std::size_t>(channel) >= plays_.size()) {
        return 0;
    }
    // A channel keeps the volume of its previous sound, so it is set on each start.
    Mix_Volume(channel, MixerVolume(volume));
    const std::uint32_t count = ++plays_[static_cast<std::size_t>(channel)];
    // The low 16 bits hold the channel plus one, which keeps 0 free to mean no voice. The first
    // start on channel 3 gives (1 << 16) | 4, or 65540.
    return (static_cast<VoiceId>(count) << 16U) | static_cast<VoiceId>(channel + 1);
}

int MixerAudio::ChannelOf(VoiceId voice) const {
    const auto channel = static_cast<std::int64_t>(voice & 0xFFFFU) - 1;
    if (channel < 0 || static_cast<std::size_t>(channel) >= plays_.size() ||
        plays_[static_cast<std::size_t>(channel)] != static_cast<std::uint32_t>(voice >> 16U)) {
        return -1;
    }
    return static_cast<int>(channel);
}

void MixerAudio::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

bool MixerAudio::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudio::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

}  // namespace engine::sdl
