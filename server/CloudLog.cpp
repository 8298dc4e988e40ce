#include "server/CloudLog.h"

#include <unistd.h>

#include <cerrno>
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
    // One write per line, past stdio's lock: lines of requests served at once never interleave
    // (a line is far below the size the system writes whole) and never wait on each other.
    const char* p = out.data();
    std::size_t left = out.size();
    while (left > 0) {
        ssize_t n = ::write(2, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

void LogInfo(const std::string& line) { Write("<6>", line); }
void LogError(const std::string& line) { Write("<3>", line); }

}  // namespace cloudserver
