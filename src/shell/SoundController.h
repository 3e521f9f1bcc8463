#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "shell/MonoSingleton.h"

namespace draughts {

// The game's sound effects, its looping sounds and the persisted mute switch. One controller per
// run, reached through Instance() or the static operations, which do nothing once the application
// has begun to shut down. One-shot effects play on a source of the controller's own object and
// overlap; each looping sound takes a source of its own from a pool that grows as needed.
class SoundController : public MonoSingleton<SoundController> {
public:
    // The preference key of the mute switch: integer 1 when muted, 0 when not.
    static constexpr std::string_view KEY_MUTE = "Mute";
    static constexpr float kVolume = 0.4F;

    SoundController() { _soundObjectPools.reserve(10); }

    // Each does nothing while muted.
    static void PlayOneShot(std::string_view sound);
    static void Play(std::string_view sound);
    static void Stop(std::string_view sound);
    static void SetMute(bool isMute);
    static bool IsMute();
    static bool IsVibrate();

    // The named effects: one-shots, silent while muted.
    static void ClickPlaySound() { PlayOneShot("Sounds/click"); }
    static void PlayErrorSound() { PlayOneShot("Sounds/error"); }
    static void PlaySlideSound() { PlayOneShot("Sounds/slide"); }
    static void PlayEatSound() { PlayOneShot("Sounds/eat"); }
    static void PlayKingSound() { PlayOneShot("Sounds/king"); }
    static void PlayWinSound() { PlayOneShot("Sounds/winmaster"); }
    static void PlayLoseSound() { PlayOneShot("Sounds/lose"); }
    static void PlayWin2Sound() { PlayOneShot("Sounds/win"); }
    // Kept with its clip so that a screen can sound a crowning apart from a king's move; none does.
    static void PlayQueenSound() { PlayOneShot("Sounds/queen2"); }

    // Stores the switch and commits the preference store at once. A looping sound already playing
    // goes on.
    void SetMuteSound(bool isMute);
    // Plays the clip at `sound` once, over whatever is sounding.
    void PlaySound(std::string_view sound);
    // Loops the clip at `sound` on an idle pool source.
    void PlayBg(std::string_view sound);
    // Stops the first pool source looping `sound` and returns it to the pool.
    void StopBg(std::string_view sound);

    // An idle pool source (made active), created when every one is busy.
    engine::AudioSource* GetUnusedAudio();
    // The first pool source whose clip is named like `sound` (its file name without folder and
    // extension), or nullptr.
    engine::AudioSource* GetAudio(std::string_view sound);
    engine::AudioSource& CreateAudio();

    // Can be preset on the component; nothing in the game changes it.
    void SetVibrate(bool isVibrate) { _isVibrate = isVibrate; }
    std::size_t PoolSize() const { return _soundObjectPools.size(); }

protected:
    void onCreate() override;

private:
    static std::string ClipName(std::string_view path);

    std::vector<engine::Handle<engine::AudioSource>> _soundObjectPools;
    bool _isMute = false;
    bool _isVibrate = false;
};

}  // namespace draughts
