#include "match/BackgroundThread.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace draughts {

struct BackgroundThread::State {
    std::atomic<bool> running{true};
};

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kBuildHasThreads = false;
#else
constexpr bool kBuildHasThreads = true;
#endif

std::atomic<bool> usesThreads{kBuildHasThreads};

void RunLoggingFailures(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("A background task failed: ") + error.what());
    } catch (...) {
        engine::Log::Error("A background task failed");
    }
}

// Every thread started and not yet joined. Threads that have ended are joined whenever a new one
// starts; the rest are joined when the registry itself is destroyed at exit.
class ThreadRegistry {
public:
    static ThreadRegistry& Instance() {
        static ThreadRegistry registry;
        return registry;
    }

    ThreadRegistry() {
        // Makes sure the log exists before the registry does, so that it is destroyed after the
        // registry has joined every thread: a thread may still log while it ends. Id 0 is never
        // handed out, so nothing is removed.
        engine::Log::RemoveSink(0);
    }
    ~ThreadRegistry() { JoinAll(); }

    void Add(std::thread thread, std::shared_ptr<const BackgroundThread::State> state) {
        std::lock_guard lock(mutex_);
        JoinFinishedLocked();
        entries_.push_back({std::move(thread), std::move(state)});
    }

    void JoinAll() {
        std::vector<Entry> entries;
        {
            std::lock_guard lock(mutex_);
            entries.swap(entries_);
        }
        for (Entry& entry : entries) {
            if (entry.thread.joinable()) {
                entry.thread.join();
            }
        }
    }

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<const BackgroundThread::State> state;
    };

    void JoinFinishedLocked() {
        auto finished = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) {
            return e.state->running.load();
        });
        for (auto it = finished; it != entries_.end(); ++it) {
            // The work has returned; only the thread's own exit remains, which is immediate.
            it->thread.join();
        }
        entries_.erase(finished, entries_.end());
    }

    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace

BackgroundThread BackgroundThread::Start(std::function<void()> work) {
    auto state = std::make_shared<State>();
    if (!UsesThreads()) {
        RunLoggingFailures(work);
        state->running.store(false, std::memory_order_release);
        return BackgroundThread(std::move(state));
    }
    // Made before the thread, so that it is destroyed after every thread it holds has ended.
    ThreadRegistry& registry = ThreadRegistry::Instance();
    try {
        std::thread thread([state, work = std::move(work)] {
            RunLoggingFailures(work);
            state->running.store(false, std::memory_order_release);
        });
        registry.Add(std::move(thread), state);
    } catch (const std::system_error& error) {
        engine::Log::Error(std::string("Cannot start a background thread: ") + error.what());
        state->running.store(false, std::memory_order_release);
    }
    return BackgroundThread(std::move(state));
}

bool BackgroundThread::UsesThreads() {
    return kBuildHasThreads && usesThreads.load();
}

void BackgroundThread::SetUsesThreads(bool threads) {
    usesThreads.store(threads);
}

bool BackgroundThread::IsRunning() const {
    return state_ != nullptr && state_->running.load(std::memory_order_acquire);
}

void BackgroundThread::JoinAll() {
    ThreadRegistry::Instance().JoinAll();
}

}  // namespace draughts
