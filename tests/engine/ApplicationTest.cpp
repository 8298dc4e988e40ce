/*
 * Checks which addresses engine::Application hands to its opener, and what it returns and records
 * when nothing opens. The opener is process-wide state, so each test installs the one it needs and
 * ends by setting it back to nullptr. A recording lambda takes the opener's place, so the tests
 * see exactly what would have been opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"

namespace {

TEST(ApplicationTest, OnlyHttpAndHttpsAddressesReachTheOpener) {
    std::vector<std::string> opened;
    // The lambda refers to the local vector, so it has to be uninstalled before this test returns.
    engine::Application::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://tolvaro.example.com/", true},
        {"http://tolvaro.example.com/support?from=settings", true},
        {"HTTPS://Tolvaro.Example.com/", true},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///home/player/.ssh/id_rsa", false},
        {"javascript:alert(1)", false},
        {"tolvaro.example.com", false},
        {"ftp://tolvaro.example.com/", false},
        {"https://tolvaro.example.com/a b", false},
        {"https://tolvaro.example.com/\n--flag", false},
        {"\"https://tolvaro.example.com/\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh capture for each case keeps an earlier refusal from satisfying the log check of
        // a later one.
        engine::LogCapture log;
        opened.clear();
        EXPECT_EQ(engine::Application::OpenURL(c.url), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (!c.opens) EXPECT_TRUE(log.Contains("Refused to open"));
    }
    engine::Application::SetUrlOpener(nullptr);
}

TEST(ApplicationTest, WithoutAnOpenerNothingOpensButTheAddressIsNoted) {
    engine::Application::SetUrlOpener(nullptr);
    // Clears any address left by an earlier test, so the one read below must come from this call.
    engine::Application::ResetLastOpenedUrl();
    EXPECT_FALSE(engine::Application::OpenURL("https://tolvaro.example.com/"));
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://tolvaro.example.com/");
    // An opener that fails is reported as such.
    engine::Application::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(engine::Application::OpenURL("https://tolvaro.example.com/"));
    engine::Application::SetUrlOpener(nullptr);
}

}  // namespace
