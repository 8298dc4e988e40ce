#include "server/TreeRows.h"

namespace cloudserver {

using json = nlohmann::json;
using engine::CloudRowTable;
namespace CloudTreeRows = engine::CloudTreeRows;

namespace {

bool WithinOrAt(std::string_view path, std::string_view at) {
    return path.size() >= at.size() && path.compare(0, at.size(), at) == 0 && (path.size() == at.size() || path[at.size()] == '/');
}

// The store's transaction seen as the module's row table. With a cache, a write's comparison
// reads its entry's rows from memory when the cache holds them at the store's stamps, and
// otherwise reads the whole entry once to fill it; every change goes to the store and to the
// image alike.
class TxnRows final : public CloudRowTable {
public:
    explicit TxnRows(StoreTxn& txn, TreeCache* cache = nullptr) : _txn(txn), _cache(cache) {}

    // The stored values above a write's node: from the entry's image when it is current and
    // knew nothing stored above the entry (a value there would be part of the whole tree, whose
    // stamp the image was checked against), otherwise from the store.
    std::optional<std::pair<std::size_t, std::string>> FirstStored(const std::vector<std::string>& paths) override {
        if (!paths.empty()) Attach(TreeEntryOf(paths.back()));
        if (_image && _image->nothingAbove) {
            for (std::size_t i = 0; i < paths.size(); ++i) {
                if (paths[i].size() < _entry.size()) continue;
                if (const auto* row = _image->Find(paths[i])) return std::make_pair(i, row->value);
            }
            return std::nullopt;
        }
        auto found = _txn.FirstStored(paths);
        // The first found is the shortest: every path before it, those above the entry first, holds nothing.
        if (!_entry.empty()) {
            _nothingAbove = !found || paths[found->first].size() >= _entry.size();
            if (_image) _image->nothingAbove = _nothingAbove;
        }
        return found;
    }
    std::vector<std::pair<std::string, std::string>> Range(const std::string& path) override {
        return _txn.Range(path);
    }
    void ScanOwned(const std::string& path, const RowFn& fn) override {
        Attach(TreeEntryOf(path));
        if (_entry.empty() || !WithinOrAt(path, _entry)) {
            // A write above its entry (into a value stored higher up) is not cached.
            _image.reset();
            _entry.clear();
            return _txn.ScanOwned(path, fn);
        }
        if (_image) {
            _image->Each(path, [&](const EntryImage::Row& row) { fn(row.path, row.value, row.owner); });
            return;
        }
        // Not held, or not at the store's stamps: the whole entry is read once and kept.
        auto image = std::make_unique<EntryImage>();
        image->stamps = _stamps;
        image->nothingAbove = _nothingAbove;
        _txn.ScanOwned(_entry, [&](std::string_view row, std::string_view value, std::string_view owner) {
            if (WithinOrAt(row, path)) fn(row, value, owner);
            if (!image) return;
            image->Set(row, value, owner);
            if (image->bytes > TreeCache::kEntryBytes) image.reset();
        });
        if (!image) {
            _cache->MarkBig(_entry);
            _entry.clear();
        }
        _image = std::move(image);
    }
    void DeleteRows(const std::vector<std::string>& paths) override {
        _txn.DeleteRows(paths);
        if (_image)
            for (const auto& path : paths) _image->Erase(path);
    }
    void InsertMany(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& owner) override {
        _txn.InsertMany(rows, owner);
        if (_image)
            for (const auto& [path, value] : rows) _image->Set(path, value, owner);
    }
    long long AddUsage(const std::string& owner, long long delta) override { return _txn.AddUsage(owner, delta); }

    // The image as the write left it, at the stamps it gave the entry; none when the write
    // changed something above every entry.
    void Leave(CachedWrite& after) {
        if (!_image || _entry.empty() || _txn.Drawn("*") != 0) return;
        if (const long long drawn = _txn.Drawn(_entry)) _image->stamps.entry = drawn;
        after.entry = _entry;
        after.image = std::move(_image);
    }

private:
    // The write's entry, its stamps and its image when the cache holds it current; once per write.
    void Attach(const std::string& entry) {
        if (_attached || !_cache) return;
        _attached = true;
        if (entry == "*" || _cache->IsBig(entry)) return;
        _entry = entry;
        _stamps = _txn.Stamps(entry);
        _image = _cache->Take(entry, _stamps);
    }

    StoreTxn& _txn;
    TreeCache* _cache;
    bool _attached = false, _nothingAbove = false;
    std::string _entry;  // empty when the write is not cached
    EntryStamps _stamps;
    std::unique_ptr<EntryImage> _image;
};

engine::CloudRowLimits RowLimits(const TreeLimits& limits) {
    engine::CloudRowLimits out;
    out.maxRowsPerWrite = limits.maxRowsPerWrite;
    out.quotaBytes = limits.quotaBytes;
    return out;
}

}  // namespace

json ReadTree(StoreTxn& txn, const std::vector<std::string>& segs) {
    TxnRows rows(txn);
    try {
        return CloudTreeRows::Read(rows, segs);
    } catch (const engine::CloudRowDamaged& e) {
        throw StoreError(e.what());
    }
}

std::vector<std::pair<std::string, std::string>> LeafRows(const std::vector<std::string>& segs, const json& node,
                                                         const TreeLimits& limits) {
    return CloudTreeRows::LeafRows(segs, node, RowLimits(limits));
}

std::optional<std::vector<std::pair<std::string, std::string>>> LeafRowsOfText(const std::vector<std::string>& segs,
                                                                               std::string_view text,
                                                                               const TreeLimits& limits) {
    return CloudTreeRows::LeafRowsOfText(segs, text, RowLimits(limits));
}

namespace {

template <class Node>
void WriteWith(StoreTxn& txn, const std::vector<std::string>& segs, const Node& node, const std::string& owner,
               const TreeLimits& limits, std::vector<std::pair<std::string, std::string>>* prepared, TreeCache* cache,
               CachedWrite* after) {
    TxnRows rows(txn, after ? cache : nullptr);
    engine::CloudRowLimits rowLimits = RowLimits(limits);
    if (limits.quotaOf) rowLimits.quotaOf = [&](const std::string& who) { return limits.quotaOf(txn, who); };
    CloudTreeRows::Write(rows, segs, node, owner, rowLimits, prepared);
    if (after) rows.Leave(*after);
}

}  // namespace

void WriteTree(StoreTxn& txn, const std::vector<std::string>& segs, const json& node, const std::string& owner,
               const TreeLimits& limits, std::vector<std::pair<std::string, std::string>>* prepared, TreeCache* cache,
               CachedWrite* after) {
    WriteWith(txn, segs, node, owner, limits, prepared, cache, after);
}

void WriteTree(StoreTxn& txn, const std::vector<std::string>& segs, const std::function<json()>& node,
               const std::string& owner, const TreeLimits& limits,
               std::vector<std::pair<std::string, std::string>>* prepared, TreeCache* cache, CachedWrite* after) {
    WriteWith(txn, segs, node, owner, limits, prepared, cache, after);
}

}  // namespace cloudserver
