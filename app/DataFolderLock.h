#pragma once
#include <filesystem>
#include <optional>
#include <string>

// One game per data folder: an exclusive lock on "<data>/tolvaro.lock", held for the whole run.
// The system drops it when the process ends, however it ends (a kill included), so a folder is
// never left locked. The file itself stays; it holds nothing.
class DataFolderLock {
public:
    static constexpr const char* FileName = "tolvaro.lock";

    // The lock, or none with the reason in `why` (another run holds it: `heldByOther`). In a
    // folder where no lock file can be made or opened at all, the answer is a lock holding nothing
    // (no other run can lock there either, and nothing there can be written), with `why` set.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& dataDir, std::string* why = nullptr,
                                              bool* heldByOther = nullptr);

    DataFolderLock(DataFolderLock&& o) noexcept;
    DataFolderLock& operator=(DataFolderLock&& o) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};
