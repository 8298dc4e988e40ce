/*
 * Picks the folder a run keeps its data in, the configured one before the default, and makes sure
 * it exists.
 */
#include "app/GameConfig.h"

#include <cstdlib>
#include <system_error>

std::filesystem::path DefaultDataDir() {
    // The base directory spec ignores relative values.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p / "tolvaro";
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tolvaro";
    // Relative, so it lands in the working directory.
    return std::filesystem::path("tolvaro-data");
}

std::optional<std::filesystem::path> PrepareDataDir(const GameConfig& config, std::string* error) {
    std::filesystem::path dir = config.dataDir.empty() ? DefaultDataDir() : config.dataDir;
    std::error_code ec;
    // For a folder already there this returns false without an error, so the error code is what
    // counts.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        if (error) *error = "cannot use data folder " + dir.string() + (ec ? ": " + ec.message() : "");
        return std::nullopt;
    }
    return dir;
}
