#pragma once
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include <unordered_map>
#include <unordered_set>

#include "server/CloudStore.h"

namespace cloudserver {

// A copy of one entry's rows as they stood at its stamps, in byte order of their paths.
struct EntryImage {
    struct Row {
        std::string path, value, owner;
    };
    EntryStamps stamps;
    std::vector<Row> rows;
    std::size_t bytes = 0;
    // Nothing was stored above the entry when the image was made (the whole tree's stamp keeps
    // it so).
    bool nothingAbove = false;

    const Row* Find(std::string_view path) const {
        auto it = LowerBound(path);
        return it != rows.end() && it->path == path ? &*it : nullptr;
    }
    void Set(std::string_view path, std::string_view value, std::string_view owner);
    void Erase(std::string_view path);
    // The rows at path and below it ("path/..."), in order.
    template <class Fn>
    void Each(std::string_view path, const Fn& fn) const {
        for (auto it = LowerBound(path); it != rows.end(); ++it) {
            const std::string_view p = it->path;
            if (p.size() < path.size() || p.compare(0, path.size(), path) != 0) break;
            if (p.size() == path.size() || p[path.size()] == '/') fn(*it);
            else if (p[path.size()] > '/') break;
        }
    }

private:
    std::vector<Row>::const_iterator LowerBound(std::string_view path) const;
};

// The entries written lately, so that a save compares itself with the rows in memory instead of
// reading them all back from the store. An image is taken out while a write uses it and put back
// once that write committed; an image whose stamps are not the store's is never used. The least
// recently written entries make room past the byte limit.
class TreeCache {
public:
    static constexpr std::size_t kBytes = std::size_t(64) << 20;
    // An entry bigger than this is read from the store every time.
    static constexpr std::size_t kEntryBytes = std::size_t(1) << 20;

    explicit TreeCache(std::size_t bytes = kBytes) : _limit(bytes) {}

    // The entry's image when it was made at these stamps (it leaves the cache); null otherwise.
    std::unique_ptr<EntryImage> Take(const std::string& entry, const EntryStamps& stamps);
    void Put(const std::string& entry, std::unique_ptr<EntryImage> image);
    // An entry found bigger than kEntryBytes: its writes compare with the store's rows alone
    // (reading only what they replace, not the whole entry) while it is remembered so.
    void MarkBig(const std::string& entry);
    bool IsBig(const std::string& entry) const;
    std::size_t bytes() const;

private:
    struct Slot {
        std::unique_ptr<EntryImage> image;
        std::size_t bytes = 0;  // as counted when put
        std::list<std::string>::iterator age;
    };
    void Remove(std::unordered_map<std::string, Slot>::iterator it);

    mutable std::mutex _mutex;
    std::size_t _limit, _bytes = 0;
    std::unordered_map<std::string, Slot> _slots;
    std::list<std::string> _ages;  // the most recently put first
    std::unordered_set<std::string> _big;
};

}  // namespace cloudserver
