/*
 * Checks which addresses IsOpenableUrl accepts, and that OpenUrl returns false and logs the reason
 * when it refuses an address or finds no program to open it with.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

TEST(OpenUrl, OnlyPlainWebAddressesAreHandedToTheBrowser) {
    struct Case {
        const char* url;
        bool openable;
    };
    // A web scheme alone is not enough: a host must follow it directly, and a space or newline
    // later in the address still rules it out.
    const Case cases[] = {
        {"https://tolvaro.example/donate", true},
        {"http://tolvaro.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/x y", false},
        {"https://a.example/\"; rm -rf ~", false},
        {"https://a.example/\n", false},
        {"ftp://a.example", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::IsOpenableUrl(c.url), c.openable) << c.url;

    engine::LogCapture log;
    EXPECT_FALSE(platform::OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("[Application] Refused to open"));
}

TEST(OpenUrl, ADesktopWithoutAnOpenerSaysSo) {
    // No xdg-open on the search path: nothing is opened, and the log says why.
    const char* path = std::getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = path ? path : "";
    setenv("PATH", "/nonexistent-tolvaro-bin", 1);
    engine::LogCapture log;
    const bool opened = platform::OpenUrl("https://tolvaro.example/donate");
    // Put back before the checks, so the changed search path does not reach later tests in this
    // process.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.Contains("No web browser"));
}

}  // namespace
