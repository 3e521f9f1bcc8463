/*
 * Checks the application object's frame settings, quit flag, startup hooks and opening of web
 * pages. A web request passes an address check, then is recorded and handed to the opener if one
 * is set; the opener's answer becomes the result. RecordingOpener stands in for the browser, so no
 * page is opened.
 */
#include "engine/services/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Application;

TEST(Application, FrameSettingsAndQuit) {
    Application application;
    EXPECT_EQ(application.TargetFrameRate(), 0);
    EXPECT_TRUE(application.VerticalSync());
    application.SetTargetFrameRate(60);
    application.SetVerticalSync(false);
    EXPECT_EQ(application.TargetFrameRate(), 60);
    EXPECT_FALSE(application.VerticalSync());
    // A negative rate is stored as 0, the same value a new application reports.
    application.SetTargetFrameRate(-1);
    EXPECT_EQ(application.TargetFrameRate(), 0);

    EXPECT_FALSE(application.QuitRequested());
    application.Quit();
    EXPECT_TRUE(application.QuitRequested());
}

TEST(Application, StartupHooksRunOnceInOrder) {
    Application application;
    std::vector<std::string> ran;
    application.AddStartupHook([&] { ran.push_back("adverts"); });
    // This hook grows the list while the list is being run. The added hook still runs in the same
    // pass, after those already queued.
    application.AddStartupHook([&] {
        ran.push_back("second");
        application.AddStartupHook([&] { ran.push_back("added by a hook"); });
    });
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(application.StartupHooksRan());

    application.RunStartupHooks();
    application.RunStartupHooks();
    EXPECT_EQ(ran, (std::vector<std::string>{"adverts", "second", "added by a hook"}));
    EXPECT_TRUE(application.StartupHooksRan());

    // Once the hooks have run, a hook added later is neither run at once nor by another call.
    application.AddStartupHook([&] { ran.push_back("too late"); });
    application.RunStartupHooks();
    EXPECT_EQ(ran.size(), 3u);
}

class RecordingOpener : public engine::WebPageOpener {
public:
    // Records the address even when told to fail, so a test can tell a refused request from one
    // that was passed on and failed.
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return succeed;
    }
    std::vector<std::string> opened;
    bool succeed = true;
};

TEST(Application, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"", false},
    };
    Application application;
    auto opener = std::make_shared<RecordingOpener>();
    application.SetWebPageOpener(opener);
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(application.OpenWebPage(c.url), c.opens);
        if (c.opens) {
            expected.push_back(c.url);
        }
    }
    // Refused addresses reach neither list, and accepted ones arrive unchanged and in order.
    EXPECT_EQ(opener->opened, expected);
    EXPECT_EQ(application.OpenedWebPages(), expected);
}

TEST(Application, WithoutAnOpenerRequestsAreRecordedAndAFailingOpenerIsReported) {
    Application application;
    // With no opener set, recording the request counts as success.
    EXPECT_TRUE(application.OpenWebPage("https://example.org/store"));
    EXPECT_EQ(application.OpenedWebPages(), std::vector<std::string>{"https://example.org/store"});

    auto opener = std::make_shared<RecordingOpener>();
    opener->succeed = false;
    application.SetWebPageOpener(opener);
    EXPECT_FALSE(application.OpenWebPage("https://example.org/other"));
    // The one entry is the second address: the opener was asked, and the earlier request was not
    // replayed to it.
    EXPECT_EQ(opener->opened.size(), 1u);
}

}  // namespace
