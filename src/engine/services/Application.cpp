/*
 * Holds the process-wide settings that the frame loop reads, passes checked web addresses to an
 * optional opener, and runs the start-up hooks once. The hooks move through three states, waiting,
 * running and done, kept in two flags.
 */
#include "engine/services/Application.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Only `text` is folded to lower case, and only its ASCII letters, so `prefix` must be given in
// lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

Application& Application::Instance() {
    static Application application;
    return application;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : 0;
}

bool Application::IsWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithIgnoringCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithIgnoringCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (rest == url.size() || url[rest] == '/') {
        return false;  // no host
    }
    for (const char c : url) {
        // Without the unsigned cast, bytes from 0x80 up could be negative and be refused as
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool Application::OpenWebPage(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("not opening \"" + std::string(url) + "\": not an http or https address");
        return false;
    }
    // Recorded before the opener is tried, so an address that fails to open is in the list too.
    openedWebPages_.emplace_back(url);
    Log::Info("opening web page " + std::string(url));
    if (!opener_) {
        return true;
    }
    if (!opener_->Open(openedWebPages_.back())) {
        Log::Warning("the system could not open " + std::string(url));
        return false;
    }
    return true;
}

void Application::AddStartupHook(std::function<void()> hook) {
    if (startupHooksRan_) {
        Log::Warning("a start-up hook was added after the first scene loaded; it will not run");
        return;
    }
    startupHooks_.push_back(std::move(hook));
}

void Application::RunStartupHooks() {
    if (startupHooksRan_ || runningStartupHooks_) {
        return;
    }
    // Stops a hook that calls RunStartupHooks from starting a second pass, while AddStartupHook
    // still accepts new hooks.
    runningStartupHooks_ = true;
    // A hook may add another; it still runs, after the ones before it.
    for (std::size_t i = 0; i < startupHooks_.size(); ++i) {
        // Moved out before the call: a hook that adds another may make the vector reallocate,
        // which would destroy the function being run.
        auto hook = std::move(startupHooks_[i]);
        if (hook) {
            hook();
        }
    }
    startupHooks_.clear();
    runningStartupHooks_ = false;
    startupHooksRan_ = true;
}

}  // namespace engine
