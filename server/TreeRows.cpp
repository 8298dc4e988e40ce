#include "server/TreeRows.h"

namespace cloudserver {

using json = nlohmann::json;

namespace {

// The store's transaction as the rows the shared tree code reads and writes.
class TxnRows final : public engine::CloudRowTable {
public:
    explicit TxnRows(StoreTxn& txn) : _txn(txn) {}

    std::optional<std::pair<std::size_t, std::string>> FirstStored(const std::vector<std::string>& paths) override {
        return _txn.FirstStored(paths);
    }
    std::vector<std::pair<std::string, std::string>> Range(const std::string& path) override {
        return _txn.Range(path);
    }
    std::vector<engine::CloudRow> RangeOwned(const std::string& path) override {
        std::vector<engine::CloudRow> out;
        for (auto& row : _txn.RangeOwned(path))
            out.push_back({std::move(row.path), std::move(row.value), std::move(row.owner)});
        return out;
    }
    void DeleteRows(const std::vector<std::string>& paths) override { _txn.DeleteRows(paths); }
    void InsertMany(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& owner) override {
        _txn.InsertMany(rows, owner);
    }
    long long AddUsage(const std::string& owner, long long delta) override { return _txn.AddUsage(owner, delta); }

private:
    StoreTxn& _txn;
};

}  // namespace

json ReadTree(StoreTxn& txn, const std::vector<std::string>& segs) {
    TxnRows rows(txn);
    try {
        return engine::CloudTreeRows::Read(rows, segs);
    } catch (const engine::CloudRowDamaged& e) {
        throw StoreError(e.what());
    }
}

void WriteTree(StoreTxn& txn, const std::vector<std::string>& segs, json node, const std::string& owner,
               const TreeLimits& limits) {
    TxnRows rows(txn);
    engine::CloudTreeRows::Write(rows, segs, std::move(node), owner,
                                 engine::CloudRowLimits{limits.maxRowsPerWrite, limits.quotaBytes});
}

}  // namespace cloudserver
