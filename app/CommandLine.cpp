/*
 * Turns the program's arguments into a CommandLine in one pass from left to right. Plain flags set
 * their field at once; options with a value take the argument after them, check it and store it in
 * the config. A bad argument does not stop the pass: the first message is kept and reading goes
 * on. The config can therefore be partly filled when error is set, so error has to be looked at
 * first.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "shell/state/KStateManager.h"

namespace {

// Every screen a run can start on, for the message that lists them.
std::string ScreenNames() {
    std::string names;
    // Counts through the raw enum values, so this relies on the states running from 0 to
    // StateCount - 1 without gaps.
    for (int i = 0; i < KStateManager::StateCount; ++i) {
        if (!names.empty()) names += ", ";
        names += ToString(static_cast<KStateManager::states>(i));
    }
    return names;
}

// Accepts only text that is a number from first to last character: for "12x" the parse stops at
// the x, short of the end, and the answer is none. Blanks in front, a leading plus and values too
// big for T also give none.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine out;
    auto fail = [&out](std::string why) {
        if (!out.error) out.error = std::move(why);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moving the shared index on here keeps the loop from reading the value as an option of
        // its own. Whatever comes next is taken, dashes or not: "--seed --verbose" fails as a bad
        // number and leaves verbose off.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                fail(a + " needs " + what);
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            out.showHelp = true;
        } else if (a == "--version") {
            out.showVersion = true;
        } else if (a == "--headless") {
            out.config.headless = true;
        } else if (a == "--verbose") {
            out.config.verbose = true;
        } else if (a == "--frames") {
            if (auto v = value("a number of frames")) {
                auto n = ParseNumber<int>(*v);
                // Parsing as int lets "-5" through, so the sign is checked here; 0 passes and is
                // stored, which differs from no count given.
                if (n && *n >= 0) out.config.frames = *n;
                else fail("--frames needs a whole number of 0 or more, not \"" + *v + "\"");
            }
        } else if (a == "--seed") {
            if (auto v = value("a number")) {
                auto n = ParseNumber<std::uint64_t>(*v);
                if (n) out.config.seed = *n;
                else fail("--seed needs a whole number of 0 or more, not \"" + *v + "\"");
            }
        } else if (a == "--data-dir") {
            if (auto v = value("a folder")) {
                // An empty dataDir means the default folder, so an empty argument is refused
                // instead of quietly choosing that.
                if (v->empty()) fail("--data-dir needs a folder");
                else out.config.dataDir = *v;
            }
        } else if (a == "--screenshot") {
            if (auto v = value("a file name")) {
                if (v->empty()) fail("--screenshot needs a file name");
                else out.config.screenshotPath = *v;
            }
        } else if (a == "--cloud") {
            if (auto v = value("a server address")) {
                if (v->empty()) fail("--cloud needs a server address");
                else out.config.cloudUrl = *v;
            }
        } else if (a == "--start-state") {
            if (auto v = value("a screen name")) {
                if (auto s = StateFromString(*v)) out.config.startState = *s;
                else fail("unknown screen \"" + *v + "\" for --start-state; the screens are: " + ScreenNames());
            }
        } else {
            // Names must match whole, so "--seed=5" and stray words end up here as well.
            fail("unknown option \"" + a + "\" (see --help)");
        }
    }
    return out;
}

// The 120 and the 1/60 s repeat GameConfig's constants as plain text and have to change with them.
std::string CommandLine::Usage() {
    return "Usage: tolvaro [options]\n"
           "\n"
           "A career game about a professional wrestler.\n"
           "\n"
           "Options:\n"
           "  --help              show this text and exit\n"
           "  --version           show the game's version and exit\n"
           "  --headless          run without a window (fixed 1/60 s frames), then exit\n"
           "  --frames N          frames to run (headless default 120; with a window,\n"
           "                      it closes after them)\n"
           "  --seed N            seed of the random numbers, to replay a run\n"
           "  --data-dir DIR      where saves and settings live\n"
           "                      (default $XDG_DATA_HOME/tolvaro, else ~/.local/share/tolvaro)\n"
           "  --screenshot FILE   write the last frame to a PNG file\n"
           "  --cloud URL         use the cloud server at URL (also TOLVARO_CLOUD_URL);\n"
           "                      https, or http on this machine only (default: a store in DIR)\n"
           "  --start-state NAME  open this screen first, e.g. HOME_STATE (for development;\n"
           "                      a wrong name lists them all)\n"
           "  --verbose           print debug log lines too\n"
           "\n"
           "A headless run prints, as its last line, \"state: \" and the current screen.\n";
}
