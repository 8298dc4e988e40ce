#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/cloud/CloudTreeRows.h"
#include "server/CloudStore.h"

namespace cloudserver {

// The tree kept as rows, one per stored value (a plain value or a whole array) keyed by its full
// path, so a node's subtree is one range of keys. The rows are made and read back by the engine's
// CloudTreeRows, which the embedded store shares; these calls hand it the store's transaction.
struct TreeLimits {
    std::size_t maxRowsPerWrite = 20000;
    long long quotaBytes = 32ll * 1024 * 1024;
};

// A write the limits refuse (too many values at once, the account's quota used up).
using LimitError = engine::CloudRowLimitError;

// The node at segs (null when absent). Throws StoreError.
nlohmann::json ReadTree(StoreTxn& txn, const std::vector<std::string>& segs);
// Replaces the node at segs with node (pruned; null removes). What is written is counted to
// owner's quota; what is replaced is taken off its owners' counts. Throws LimitError.
void WriteTree(StoreTxn& txn, const std::vector<std::string>& segs, nlohmann::json node, const std::string& owner,
               const TreeLimits& limits);

}  // namespace cloudserver
