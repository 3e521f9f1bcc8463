/*
 * Reads each address afresh from the preference store on every call, so a changed preference takes
 * effect the next time its page is opened.
 */
#include "menu/WebPages.h"

#include "engine/services/PreferenceStore.h"

namespace draughts {

namespace {

std::string Address(std::string_view key, std::string_view fallback) {
    std::string stored = engine::Preferences().GetString(key);
    return stored.empty() ? std::string(fallback) : stored;
}

}  // namespace

std::string WebPages::PromotedApp() {
    return Address(kPromotedAppKey, kDefaultPromotedApp);
}

std::string WebPages::PrivacyPolicy() {
    return Address(kPrivacyPolicyKey, kDefaultPrivacyPolicy);
}

}  // namespace draughts
