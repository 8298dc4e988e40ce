#include "server/TreeRows.h"

namespace cloudserver {

using json = nlohmann::json;
using engine::CloudRowTable;
namespace CloudTreeRows = engine::CloudTreeRows;

namespace {

// The store's transaction seen as the module's row table.
class TxnRows final : public CloudRowTable {
public:
    explicit TxnRows(StoreTxn& txn) : _txn(txn) {}

    std::optional<std::pair<std::size_t, std::string>> FirstStored(const std::vector<std::string>& paths) override {
        return _txn.FirstStored(paths);
    }
    std::vector<std::pair<std::string, std::string>> Range(const std::string& path) override {
        return _txn.Range(path);
    }
    void ScanOwned(const std::string& path, const RowFn& fn) override { _txn.ScanOwned(path, fn); }
    void DeleteRows(const std::vector<std::string>& paths) override { _txn.DeleteRows(paths); }
    void InsertMany(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& owner) override {
        _txn.InsertMany(rows, owner);
    }
    long long AddUsage(const std::string& owner, long long delta) override { return _txn.AddUsage(owner, delta); }

private:
    StoreTxn& _txn;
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

void WriteTree(StoreTxn& txn, const std::vector<std::string>& segs, json node, const std::string& owner,
               const TreeLimits& limits, std::vector<std::pair<std::string, std::string>>* prepared) {
    TxnRows rows(txn);
    engine::CloudRowLimits rowLimits = RowLimits(limits);
    if (limits.quotaOf) rowLimits.quotaOf = [&](const std::string& who) { return limits.quotaOf(txn, who); };
    CloudTreeRows::Write(rows, segs, std::move(node), owner, rowLimits, prepared);
}

}  // namespace cloudserver
