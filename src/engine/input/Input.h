#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/InputState.h"

namespace engine {

class World;

// The input of a world, frame by frame. It lives on an object kept across scenes and is made on
// first use; the window backend and the tests push events into it, and the world's input phase
// turns them into the frame's state (see InputState), then tells the listeners (the widgets'
// event system) in the order they were added.
class Input : public Component, public InputState {
public:
    static Input& Of(World& world);

    // Called in the input phase right after the frame's state is made.
    int AddFrameListener(std::function<void(const Input&)> listener);
    void RemoveFrameListener(int id);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void RunFrame();

    int hookId_ = 0;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, std::function<void(const Input&)>>> listeners_;
};

}  // namespace engine
