#pragma once

#include <functional>
#include <memory>

namespace draughts {

// A thread that nobody has to wait for. Dropping the handle lets the work run to its end on its
// own; whatever still runs when the process exits is joined then, so no thread is cut off
// half-way through or left touching memory the exit has already released. The work must own (or
// share) everything it touches. An exception escaping the work is logged and ends the thread.
//
// A build without threads (the browser's) runs the work at once on the calling thread instead,
// before Start returns; whoever polls for the work's result then finds it on its next look, as it
// would once a thread had finished.
class BackgroundThread {
public:
    BackgroundThread() = default;

    // Starts `work` on a new thread. A thread that cannot be created is logged and the work does
    // not run; the handle then reports it as not running.
    static BackgroundThread Start(std::function<void()> work);

    // Whether Start gives the work a thread of its own: true where the build has threads. Tests
    // turn it off to run the way a build without threads does.
    static bool UsesThreads();
    static void SetUsesThreads(bool threads);

    // The work has been started and has not returned yet.
    bool IsRunning() const;

    // Waits until every thread started so far has ended. For tests and for the end of a run.
    static void JoinAll();

    // What the thread and its handles share.
    struct State;

private:
    explicit BackgroundThread(std::shared_ptr<const State> state) : state_(std::move(state)) {}

    std::shared_ptr<const State> state_;
};

}  // namespace draughts
