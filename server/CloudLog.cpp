#include "server/CloudLog.h"

#include <cstdio>
#include <cstdlib>

namespace cloudserver {
namespace {

void Write(const char* level, const std::string& line) {
    static const bool journal = std::getenv("JOURNAL_STREAM") != nullptr;
    std::string out = journal ? level + line : line;
    // A line carries no line breaks of its own, so one event is one journal entry.
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    out += '\n';
    // One write per line: lines of requests served at once never interleave.
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void LogInfo(const std::string& line) { Write("<6>", line); }
void LogError(const std::string& line) { Write("<3>", line); }

}  // namespace cloudserver
