#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners of a widget event (a click, a changed value), called in the order they were added.
// A listener may add or remove listeners while it runs; removed ones are not called any more in
// that round, added ones wait for the next.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        const int id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& item) { return item.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot) {
            const bool stillThere =
                std::any_of(listeners_.begin(), listeners_.end(),
                            [id = id](const auto& item) { return item.first == id; });
            if (stillThere && listener) {
                listener(args...);
            }
        }
    }

private:
    int nextId_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
};

}  // namespace engine
