/*
 * Builds the run's config from the command line, fills a missing cloud address from the
 * environment, and hands it to RunGame, whose result becomes the exit code.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine line = CommandLine::Parse(args);
    if (line.error) {
        std::cerr << "tolvaro: " << *line.error << "\n\n" << CommandLine::Usage();
        return 2;
    }
    if (line.showVersion) {
        std::cout << "tolvaro " << CommandLine::Version << "\n";
        return 0;
    }
    // The command line wins over the variable, and an empty variable counts as unset.
    if (line.config.cloudUrl.empty()) {
        if (const char* url = std::getenv("TOLVARO_CLOUD_URL"); url && *url) line.config.cloudUrl = url;
    }
    // The connection check and the server clock then ask the cloud server itself.
    if (!line.config.cloudUrl.empty() && !std::getenv("TOLVARO_PING_URL")) {
        // Trailing slashes are dropped so that the joined path has a single one before "v1".
        std::string ping = line.config.cloudUrl;
        while (!ping.empty() && ping.back() == '/') ping.pop_back();
        setenv("TOLVARO_PING_URL", (ping + "/v1/ping").c_str(), 1);
    }
    if (line.showHelp) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    return RunGame(line.config, std::cout, std::cerr);
}
