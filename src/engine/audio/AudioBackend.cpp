/*
 * Keeps one audio backend for the whole process behind a mutex; callers get a shared pointer, so a
 * backend in use outlives its replacement.
 */
#include "engine/audio/AudioBackend.h"

#include <mutex>

namespace engine {
namespace {

struct AudioSlot {
    std::mutex mutex;
    std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudio>();
};

AudioSlot& Slot() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static AudioSlot slot;
    return slot;
}

}  // namespace

std::shared_ptr<AudioBackend> Audio::Backend() {
    AudioSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return slot.backend;
}

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
    AudioSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.backend = backend ? std::move(backend) : std::make_shared<SilentAudio>();
}

AudioClipRef SilentAudio::LoadClip(std::string_view resourcePath) {
    return std::make_shared<AudioClip>(std::string(resourcePath));
}

}  // namespace engine
