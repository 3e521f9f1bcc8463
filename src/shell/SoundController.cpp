/*
 * Routes the static play and stop calls to the one live controller, which plays on two kinds of
 * audio source. One-shots share a source on the controller's own object, while a loop takes the
 * source of a child object listed in _soundObjectPools. The active flag of a pooled object marks
 * it as taken: GetUnusedAudio sets it and StopBg clears it. Mute is tested only in the static
 * calls, so the member calls beneath them play regardless.
 */
#include "shell/SoundController.h"

#include <cstdint>

#include "engine/services/PreferenceStore.h"
#include "shell/ExtensionMethods.h"

namespace draughts {

void SoundController::PlayOneShot(std::string_view sound) {
    SoundController* controller = Instance();
    if (controller != nullptr && !controller->_isMute) {
        controller->PlaySound(sound);
    }
}

void SoundController::Play(std::string_view sound) {
    SoundController* controller = Instance();
    if (controller != nullptr && !controller->_isMute) {
        controller->PlayBg(sound);
    }
}

void SoundController::Stop(std::string_view sound) {
    SoundController* controller = Instance();
    if (controller != nullptr && !controller->_isMute) {
        controller->StopBg(sound);
    }
}

// Not gated by the mute flag like the calls above, since a muted game could then never be unmuted.
void SoundController::SetMute(bool isMute) {
    if (SoundController* controller = Instance()) {
        controller->SetMuteSound(isMute);
    }
}

bool SoundController::IsMute() {
    SoundController* controller = Instance();
    return controller != nullptr && controller->_isMute;
}

bool SoundController::IsVibrate() {
    SoundController* controller = Instance();
    return controller != nullptr && controller->_isVibrate;
}

// A component that cannot claim the instance is purged and leaves before the preference is read.
// With nothing stored, the default 0 means not muted.
void SoundController::onCreate() {
    if (!ClaimInstance()) {
        Purged();
        return;
    }
    Object().KeepAcrossScenes();
    _isMute = engine::Preferences().GetInt(KEY_MUTE, 0) == 1;
}

void SoundController::SetMuteSound(bool isMute) {
    _isMute = isMute;
    engine::PreferenceStore& store = engine::Preferences();
    store.SetInt(KEY_MUTE, isMute ? 1 : 0);
    store.Commit();
}

void SoundController::PlaySound(std::string_view sound) {
    auto& player = Object().GetOrAddComponent<engine::AudioSource>();
    const engine::AudioClipRef clip = engine::Audio::LoadClip(sound);
    player.SetVolume(kVolume);
    player.PlayOneShot(clip);
}

void SoundController::PlayBg(std::string_view sound) {
    engine::AudioSource* player = GetUnusedAudio();
    if (player == nullptr) {
        return;
    }
    player->SetClip(engine::Audio::LoadClip(sound));
    player->SetVolume(kVolume);
    player->Object().SetName(std::string(sound));
    player->SetLoop(true);
    player->Play();
}

void SoundController::StopBg(std::string_view sound) {
    engine::AudioSource* player = GetAudio(sound);
    if (player == nullptr) {
        return;
    }
    player->Stop();
    // Deactivating the object is what frees the source: GetUnusedAudio passes over an active
    // object even when it is silent.
    player->Object().SetActive(false);
}

engine::AudioSource* SoundController::GetUnusedAudio() {
    for (const auto& handle : _soundObjectPools) {
        // A handle that yields null is skipped but stays in the list, so PoolSize still counts it.
        engine::AudioSource* player = handle.Get();
        if (player == nullptr || player->IsPlaying() || player->Object().ActiveSelf()) {
            continue;
        }
        player->Object().SetActive(true);
        return player;
    }
    engine::AudioSource& created = CreateAudio();
    created.Object().SetActive(true);
    return &created;
}

// Compares bare file names, so clips of the same name in different folders count as the same
// sound.
engine::AudioSource* SoundController::GetAudio(std::string_view sound) {
    const std::string wanted = ClipName(sound);
    for (const auto& handle : _soundObjectPools) {
        engine::AudioSource* player = handle.Get();
        if (player == nullptr) {
            continue;
        }
        // A path that named no clip leaves the source without one; its object still carries the
        // path, so that the loop can be stopped and its source reused.
        const std::string name =
            player->Clip() ? ClipName(player->Clip()->Path()) : ClipName(player->Object().Name());
        if (name == wanted) {
            return player;
        }
    }
    return nullptr;
}

engine::AudioSource& SoundController::CreateAudio() {
    engine::SceneObject& object =
        ExtensionMethods::AddChild(Object(), GetWorld().CreateObject(std::string()));
    auto& player = ExtensionMethods::GetOrAddComponent<engine::AudioSource>(object);
    object.SetActive(false);
    object.KeepAcrossScenes();
    player.SetPlayOnAwake(false);
    // The list holds a handle and the caller gets the component itself, so growth of the vector
    // does not disturb the returned reference.
    _soundObjectPools.push_back(engine::HandleTo(player));
    return player;
}

// The folder is cut first, so that a dot in a folder name is not taken for an extension:
// "a.b/click.wav" gives "click". A name that starts with its only dot, such as ".wav", stays
// whole.
std::string SoundController::ClipName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot != 0) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

}  // namespace draughts
