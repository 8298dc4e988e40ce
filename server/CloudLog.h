#pragma once
#include <string>

namespace cloudserver {

// One line on standard error per event. Under systemd (JOURNAL_STREAM set) each line starts with
// its syslog level ("<6>", "<3>"), which the journal takes as the line's priority.
void LogInfo(const std::string& line);
void LogError(const std::string& line);

}  // namespace cloudserver
