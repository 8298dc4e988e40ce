#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& dataDir, std::string* why,
                                                   bool* heldByOther) {
    if (heldByOther) *heldByOther = false;
    const std::filesystem::path file = dataDir / FileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder where nothing can be written still gets its lock, from the file if one is there.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Nothing can be made or read there: no other run can hold a lock there either. The game
        // runs without keeping progress, which the preference store reports itself.
        if (why) *why = "cannot make " + file.string() + ": " + std::strerror(errno);
        return DataFolderLock(-1);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            if (heldByOther) *heldByOther = true;
            if (why) *why = "another copy of the game is already running with the data folder " + dataDir.string();
        } else if (why) {
            *why = "cannot lock " + file.string() + ": " + std::strerror(e);
        }
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& o) noexcept : _fd(std::exchange(o._fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& o) noexcept {
    if (this != &o) {
        if (_fd >= 0) ::close(_fd);
        _fd = std::exchange(o._fd, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);  // closing the last descriptor drops the lock
}
