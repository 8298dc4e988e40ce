#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/cloud/CloudTreeRows.h"
#include "server/CloudStore.h"
#include "server/TreeCache.h"

namespace cloudserver {

// The server's tree as rows, through the tree-as-rows module the embedded store uses too; this
// only hands it the store's transaction and the server's limits.
struct TreeLimits {
    std::size_t maxRowsPerWrite = 20000;
    long long quotaBytes = 32ll * 1024 * 1024;
    // When set, quotaBytes is the smallest quota and this answers the owner's own, asked only
    // once a write takes the owner past quotaBytes.
    std::function<long long(StoreTxn&, const std::string&)> quotaOf;
};

// A write the limits refuse (too many values at once, the account's quota used up).
using LimitError = engine::CloudRowLimitError;

// The node at segs (null when absent). A stored value the read has to look inside that is not
// JSON throws StoreError.
nlohmann::json ReadTree(StoreTxn& txn, const std::vector<std::string>& segs);
// Replaces the node at segs with node (pruned; null removes). What is written is counted to
// owner's quota; what is replaced is taken off its owners' counts. Throws LimitError.
// prepared: LeafRows(segs, node) made beforehand, used when no stored value above segs holds
// the node (then taken); otherwise the rows are made here.
// cache: the entry's rows are compared from memory when the cache holds them current; the
// entry's image after the write is left in after, for the caller to put back into the cache
// once the transaction committed (PutBack).
struct CachedWrite {
    std::string entry;
    std::unique_ptr<EntryImage> image;
    void PutBack(TreeCache& cache) {
        if (image) cache.Put(entry, std::move(image));
    }
};
void WriteTree(StoreTxn& txn, const std::vector<std::string>& segs, const nlohmann::json& node, const std::string& owner,
               const TreeLimits& limits, std::vector<std::pair<std::string, std::string>>* prepared = nullptr,
               TreeCache* cache = nullptr, CachedWrite* after = nullptr);
// The same for a node given by its prepared rows, made as a tree (by node()) only when a stored
// value above segs is to be rewritten with it.
void WriteTree(StoreTxn& txn, const std::vector<std::string>& segs, const std::function<nlohmann::json()>& node,
               const std::string& owner, const TreeLimits& limits,
               std::vector<std::pair<std::string, std::string>>* prepared, TreeCache* cache, CachedWrite* after);
// The rows node makes at segs. Throws LimitError past limits.maxRowsPerWrite.
std::vector<std::pair<std::string, std::string>> LeafRows(const std::vector<std::string>& segs,
                                                         const nlohmann::json& node, const TreeLimits& limits);
// The same rows straight from a JSON text, without making its tree; none where the text needs
// the tree to be judged (then it is parsed whole and LeafRows makes them).
std::optional<std::vector<std::pair<std::string, std::string>>> LeafRowsOfText(const std::vector<std::string>& segs,
                                                                               std::string_view text,
                                                                               const TreeLimits& limits);

}  // namespace cloudserver
