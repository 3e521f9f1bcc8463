#pragma once

#include <string>
#include <string_view>

namespace draughts {

// The web pages the game opens: the store page of the app the menu promotes and the privacy
// policy. Their addresses are texts in the preference store, so that a build or a player can point
// them elsewhere; a missing or empty value gives the default. Whatever is stored, only an http or
// https address is ever handed to the browser (engine::Application::OpenWebPage checks).
struct WebPages {
    static constexpr std::string_view kPromotedAppKey = "PromotedAppUrl";
    static constexpr std::string_view kPrivacyPolicyKey = "PrivacyPolicyUrl";
    static constexpr std::string_view kDefaultPromotedApp =
        "https://draughts.example.org/more-games";
    static constexpr std::string_view kDefaultPrivacyPolicy =
        "https://draughts.example.org/privacy";

    static std::string PromotedApp();
    static std::string PrivacyPolicy();
};

}  // namespace draughts
