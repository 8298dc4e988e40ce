#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What the game asks of the application around it. Outbound links (the web site, the donation
// page, the store's rating page) go through OpenURL; the window sets the opener that hands
// them to the system browser. Only http and https addresses are opened: anything else (a file
// path, a script scheme, an empty text) is refused with a log line and never reaches the
// opener.
class Application {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    // True when the address was handed to the opener and the opener took it.
    static bool OpenURL(std::string_view url);
    // Whether an address may be opened at all (http:// or https:// followed by a host).
    static bool IsOpenableUrl(std::string_view url);

    // Null restores the default, which opens nothing and logs the address (headless runs).
    static void SetUrlOpener(UrlOpener opener);
    // The last address handed to an opener, "" when none yet (tests and diagnostics).
    static const std::string& lastOpenedUrl();
    static void ResetLastOpenedUrl();

    // The player asked to close the game: the window ends its loop after the current frame
    // (the quit notices then run as on a closed window). Headless runs only record it.
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
};

}  // namespace engine
