#pragma once
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The cloud's tree kept as rows, one per stored value (a plain value or a whole array) keyed by
// its full path, so a node's subtree is one range of keys. The embedded store and the server
// both keep their tree this way and both turn trees into rows and back here; the tree rules
// themselves are CloudTree's. A store answers through CloudRowTable; what it throws passes on.

// One stored row with the account its bytes are counted to (empty where nothing is counted).
struct CloudRow {
    std::string path, value, owner;
};

// The rows of one store, seen inside one transaction.
class CloudRowTable {
public:
    using RowFn = std::function<void(std::string_view path, std::string_view value, std::string_view owner)>;

    virtual ~CloudRowTable() = default;
    // The first of these paths (in their order) that holds a row: its place in the list and its value.
    virtual std::optional<std::pair<std::size_t, std::string>> FirstStored(const std::vector<std::string>& paths) = 0;
    // The row at path and every row below it ("path/..."), in byte order of their paths.
    virtual std::vector<std::pair<std::string, std::string>> Range(const std::string& path) = 0;
    // The same rows with their owners, handed to fn one by one in the same order; the texts are
    // valid only during the call (a store may hand out its own buffers instead of copies).
    virtual void ScanOwned(const std::string& path, const RowFn& fn) = 0;
    // Exactly the rows at these paths, not those below them.
    virtual void DeleteRows(const std::vector<std::string>& paths) = 0;
    // Writes these rows for owner, replacing rows already at their paths.
    virtual void InsertMany(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& owner) = 0;
    // Adds delta to the owner's stored bytes and answers the new total (a store that counts
    // nothing answers 0).
    virtual long long AddUsage(const std::string& owner, long long delta) = 0;
    // A row below the read node whose value is not JSON was left out of the answer.
    virtual void SkippedRow(const std::string& /*path*/) {}
};

// What one write may carry and what an account may hold; unlimited by default.
struct CloudRowLimits {
    std::size_t maxRowsPerWrite = std::numeric_limits<std::size_t>::max();
    long long quotaBytes = std::numeric_limits<long long>::max();
    // When set, quotaBytes is the smallest quota and this answers the owner's own, asked only
    // once a write takes the owner past quotaBytes.
    std::function<long long(const std::string& owner)> quotaOf;
};

// A write the limits refuse (too many values at once, the account's quota used up).
struct CloudRowLimitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A stored value the read has to look inside is not JSON.
struct CloudRowDamaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace CloudTreeRows {

using Segments = std::vector<std::string>;
using Rows = std::vector<std::pair<std::string, std::string>>;

// The node at segs (null when absent). Throws CloudRowDamaged.
nlohmann::json Read(CloudRowTable& table, const Segments& segs);

// Replaces the node at segs with node (pruned; null removes). Only rows whose value or owner
// changes are written and only rows the new value no longer has are removed. What is written is
// counted to owner; what is replaced is taken off its owners' counts, in one order of owners.
// Throws CloudRowLimitError (the caller rolls the transaction back).
// prepared: LeafRows(segs, node) made beforehand (outside the transaction), used when no stored
// value above segs holds the node (then taken; what is left of the rows is handed back in it,
// for the caller to free outside the transaction); otherwise the rows are made here.
void Write(CloudRowTable& table, const Segments& segs, const nlohmann::json& node, const std::string& owner,
           const CloudRowLimits& limits = {}, Rows* prepared = nullptr);
// The same for a node given by its prepared rows, made as a tree (by node()) only when a stored
// value above segs is to be rewritten with it.
void Write(CloudRowTable& table, const Segments& segs, const std::function<nlohmann::json()>& node,
           const std::string& owner, const CloudRowLimits& limits, Rows* prepared);

// The rows node makes at segs. Throws CloudRowLimitError past limits.maxRowsPerWrite.
Rows LeafRows(const Segments& segs, const nlohmann::json& node, const CloudRowLimits& limits = {});

// The rows a JSON text makes at segs, read from the text without making its tree: the same rows
// as LeafRows of the text parsed and pruned. Made for a save as the game writes it; none where
// the text needs the tree, and the caller parses it whole: not JSON, a key the tree refuses,
// nesting past CloudTree::MaxNesting, an array, keys of an object out of byte order (a key
// given twice is one of them, and only its last value counts), text with escapes or past
// ASCII, a whole number past 64 bits, more rows than limits.maxRowsPerWrite.
std::optional<Rows> LeafRowsOfText(const Segments& segs, std::string_view text, const CloudRowLimits& limits = {});

}  // namespace CloudTreeRows

}  // namespace engine
