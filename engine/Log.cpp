/*
 * Sends log lines to stderr and to every live LogCapture. The level functions all go through
 * Write, which holds one mutex while it records and prints, so lines from different threads do not
 * mix. A capture registers its own address when built and removes it when destroyed.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<LogCapture*> g_captures;
LogLevel g_minimum = LogLevel::Info;
bool g_printing = true;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D ";
        case LogLevel::Info: return "I ";
        case LogLevel::Warning: return "W ";
        case LogLevel::Error: return "E ";
    }
    return "";
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    // Recording comes before the level and printing checks, so captures also receive lines that
    // are not printed.
    for (LogCapture* c : g_captures) c->_lines.push_back({level, std::string(text)});
    if (g_printing && level >= g_minimum) {
        // A string_view need not end in a null character, so the length is passed as the
        // precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}
void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }
void SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(g_mutex);
    g_minimum = level;
}
void SetPrinting(bool on) {
    std::lock_guard lock(g_mutex);
    g_printing = on;
}
}  // namespace Log

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

// Takes no lock itself: Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view substring) const { return Count(substring) > 0; }

// Counts matching lines, not occurrences: a line holding the substring twice adds one.
int LogCapture::Count(std::string_view substring) const {
    std::lock_guard lock(g_mutex);
    int n = 0;
    for (const LogLine& l : _lines)
        if (l.text.find(substring) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
