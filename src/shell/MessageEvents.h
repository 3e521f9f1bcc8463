#pragma once

#include <functional>

namespace draughts {

// Anything the message registry can hold. It carries no operation of its own: a broadcast reaches
// a listener only through a message family the listener implements.
class IMessageEventListener {
public:
    virtual ~IMessageEventListener() = default;

protected:
    IMessageEventListener() = default;
    IMessageEventListener(const IMessageEventListener&) = default;
    IMessageEventListener& operator=(const IMessageEventListener&) = default;
};

// The game's one message family: what the settings page and the result dialogs tell the game
// screen without holding a reference to it.
class IMessageEventPauseGamePlay : public virtual IMessageEventListener {
public:
    // The settings page was left; restart when the match must be rebuilt.
    virtual void onResumeGamePlay(bool shouldRestart) = 0;
    // The skin settings may have changed; pictures are to be refreshed.
    virtual void onSkinChange(int skinIndex) = 0;
    virtual void onPlayAgainPlay() = 0;
    virtual void onPlayNextStagePlay() = 0;
    virtual void onGoToHome() = 0;
};

// What a broadcast carries: it picks the operation to call on each listener of family T.
template <class T>
using IMessageEventFunction = std::function<void(T& listener)>;

}  // namespace draughts
