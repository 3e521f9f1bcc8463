/*
 * Forwards clipboard and file-sharing calls to the one installed service, and returns false when
 * none is installed.
 */
#include "engine/services/SystemShare.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::shared_ptr<SystemShare>& Installed() {
    static std::shared_ptr<SystemShare> share;
    return share;
}

std::vector<std::string>& Copied() {
    static std::vector<std::string> copied;
    return copied;
}

}  // namespace

void SetSystemShare(std::shared_ptr<SystemShare> share) {
    Installed() = std::move(share);
}

bool CopyToClipboard(const std::string& text) {
    // Recorded before the service is tried, so a text is listed even when the call returns false.
    Copied().push_back(text);
    Log::Info("clipboard: " + text);
    return Installed() && Installed()->CopyToClipboard(text);
}

bool CanShareFiles() {
    return Installed() && Installed()->CanShareFiles();
}

bool ShareFile(const std::string& name, const std::string& text) {
    Log::Info("sharing " + name);
    // CanShareFiles() must come first: it is also the null check for the pointer dereferenced
    // after it.
    return CanShareFiles() && Installed()->ShareFile(name, text);
}

const std::vector<std::string>& CopiedTexts() {
    return Copied();
}

}  // namespace engine
