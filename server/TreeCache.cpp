/*
 * Cuts the row tree into entries, draws a new stamp for an entry when a transaction changes it,
 * and keeps recent entries' rows in memory under those stamps. Touch collects the stamps of one
 * transaction and WriteStamps hands them to the store together. An EntryImage stays sorted by path
 * and counts its own bytes, which TreeCache relies on for its limits. Ownership of an image moves
 * out through Take and back through Put, so two writers never share one, and one mutex guards the
 * cache's slots, age list and byte total.
 */
#include "server/TreeCache.h"

#include <algorithm>
#include <random>

namespace cloudserver {

namespace {

// What a row costs in memory beyond its texts (the map's node, the strings' own parts).
constexpr std::size_t kRowOverhead = 100;

// Shifting right by one clears the top bit, so the stamp is never negative. Zero is drawn again
// because Drawn answers 0 for an entry without a stamp. Each thread seeds its own generator, so no
// lock is needed.
long long FreshStamp() {
    thread_local std::mt19937_64 draw{[] {
        std::random_device device;
        return (std::uint64_t(device()) << 32) ^ device();
    }()};
    long long stamp = 0;
    while (stamp == 0) stamp = static_cast<long long>(draw() >> 1);
    return stamp;
}

}  // namespace

// An entry is two segments deep under Users and three elsewhere: "Users/u1/a/b" gives "Users/u1",
// "X/b/r/v" gives "X/b/r". A path that ends sooner, such as "Users" or "X/b", gives "*", the whole
// tree.
std::string TreeEntryOf(std::string_view path) {
    const std::size_t depth = path.substr(0, path.find('/')) == "Users" ? 2 : 3;
    std::size_t at = 0;  // where the next segment starts
    for (std::size_t seg = 0; seg < depth; ++seg) {
        if (at >= path.size()) return "*";
        const std::size_t slash = path.find('/', at);
        if (slash == std::string_view::npos) return seg + 1 < depth ? "*" : std::string(path);
        at = slash + 1;
    }
    return std::string(path.substr(0, at - 1));
}

// Later changes to the same entry reuse the first stamp, and once removed is set it stays set
// until WriteStamps clears the map.
long long StoreTxn::Touch(std::string_view path, bool removed) {
    std::string entry = TreeEntryOf(path);
    auto it = _drawn.find(entry);
    if (it == _drawn.end()) it = _drawn.emplace(std::move(entry), Drawing{FreshStamp(), false}).first;
    it->second.removed = it->second.removed || removed;
    return it->second.stamp;
}

long long StoreTxn::Drawn(const std::string& entry) const {
    auto it = _drawn.find(entry);
    return it == _drawn.end() ? 0 : it->second.stamp;
}

void StoreTxn::WriteStamps() {
    for (const auto& [entry, drawing] : _drawn) SetStamp(entry, drawing.stamp, drawing.removed);
    _drawn.clear();
}

std::vector<EntryImage::Row>::const_iterator EntryImage::LowerBound(std::string_view path) const {
    return std::lower_bound(rows.begin(), rows.end(), path, [](const Row& r, std::string_view p) { return r.path < p; });
}

void EntryImage::Set(std::string_view path, std::string_view value, std::string_view owner) {
    // Rows read from the store come in order: each goes at the end.
    auto at = !rows.empty() && rows.back().path < path ? rows.end() : rows.begin() + (LowerBound(path) - rows.cbegin());
    if (at == rows.end() || at->path != path) {
        at = rows.insert(at, Row{std::string(path), {}, {}});
        bytes += path.size() + kRowOverhead;
    } else {
        bytes -= at->value.size() + at->owner.size();
    }
    at->value.assign(value);
    at->owner.assign(owner);
    bytes += value.size() + owner.size();
}

void EntryImage::Erase(std::string_view path) {
    auto at = rows.begin() + (LowerBound(path) - rows.cbegin());
    if (at == rows.end() || at->path != path) return;
    bytes -= path.size() + kRowOverhead + at->value.size() + at->owner.size();
    rows.erase(at);
}

std::unique_ptr<EntryImage> TreeCache::Take(const std::string& entry, const EntryStamps& stamps) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _slots.find(entry);
    if (it == _slots.end()) return nullptr;
    std::unique_ptr<EntryImage> image;
    // A stale image is dropped with its slot, since Remove runs whether or not the stamps match.
    if (it->second.image->stamps == stamps) image = std::move(it->second.image);
    Remove(it);
    return image;
}

void TreeCache::Put(const std::string& entry, std::unique_ptr<EntryImage> image) {
    if (!image || image->bytes > kEntryBytes || image->bytes > _limit) return;
    std::lock_guard<std::mutex> lock(_mutex);
    if (auto it = _slots.find(entry); it != _slots.end()) Remove(it);
    _ages.push_front(entry);
    _bytes += image->bytes;
    const std::size_t bytes = image->bytes;
    // The slot keeps its own byte count because Take empties the image pointer before Remove
    // subtracts.
    _slots.emplace(entry, Slot{std::move(image), bytes, _ages.begin()});
    while (_bytes > _limit && !_ages.empty()) Remove(_slots.find(_ages.back()));
}

void TreeCache::MarkBig(const std::string& entry) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Forgotten all at once when many are remembered; each is found again by one whole read.
    if (_big.size() >= 4096) _big.clear();
    _big.insert(entry);
}

bool TreeCache::IsBig(const std::string& entry) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _big.count(entry) != 0;
}

std::size_t TreeCache::bytes() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _bytes;
}

// The caller holds the mutex. The age node goes first, as its iterator lives in the slot erased
// after it.
void TreeCache::Remove(std::unordered_map<std::string, Slot>::iterator it) {
    _bytes -= it->second.bytes;
    _ages.erase(it->second.age);
    _slots.erase(it);
}

}  // namespace cloudserver
