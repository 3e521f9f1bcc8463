/*
 * Turns hook calls into lines of text, so the order of calls across several components can be
 * compared as one list.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace coretest {

using Journal = std::vector<std::string>;

// A component that writes "<label>.<hook>" into a shared journal for every hook, and runs an
// optional action in onFrame.
class Recorder : public engine::Component {
public:
    // The journal must not be null; Note writes to it without a check.
    Recorder(std::shared_ptr<Journal> journal, std::string label)
        : journal_(std::move(journal)), label_(std::move(label)) {}

    // Actions are set after AddComponent, by which time onCreate has run. An empty one is skipped.
    // A hook writes its own line before it runs its action, so lines caused by the action follow
    // it.
    std::function<void(Recorder&)> frameAction;
    std::function<void(Recorder&)> startAction;
    std::function<void(Recorder&)> destroyAction;

protected:
    void onCreate() override { Note("create"); }
    void onEnable() override { Note("enable"); }
    void onStart() override {
        Note("start");
        if (startAction) {
            startAction(*this);
        }
    }
    void onFrame() override {
        Note("frame");
        if (frameAction) {
            frameAction(*this);
        }
    }
    void onDisable() override { Note("disable"); }
    void onDestroy() override {
        Note("destroy");
        if (destroyAction) {
            destroyAction(*this);
        }
    }

private:
    void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }

    std::shared_ptr<Journal> journal_;
    std::string label_;
};

}  // namespace coretest
