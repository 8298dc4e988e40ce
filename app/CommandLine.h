#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/GameConfig.h"

// The command line of the game, read into a GameConfig.
struct CommandLine {
    GameConfig config;
    bool showHelp = false;
    bool showVersion = false;
    static constexpr const char* Version = "0.1.0";
    // Set when the line cannot be used; the message says why.
    std::optional<std::string> error;

    // `args` without the program name.
    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};
