#include "engine/cloud/CloudTreeRows.h"

#include <map>
#include <set>

#include "engine/cloud/CloudPath.h"
#include "engine/cloud/CloudTree.h"

namespace engine::CloudTreeRows {

using json = nlohmann::json;

namespace {

std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

void Leaves(const std::string& path, const json& node, std::vector<std::pair<std::string, std::string>>& out,
            std::size_t max) {
    if (node.is_null()) return;
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) Leaves(path + "/" + it.key(), it.value(), out, max);
        return;
    }
    if (out.size() >= max) throw CloudRowLimitError("The value holds more than " + std::to_string(max) + " entries");
    out.emplace_back(path, Dump(node));
}

// The paths above segs, the shortest first: a stored value at one of them holds segs' node.
std::vector<std::string> Above(const Segments& segs) {
    std::vector<std::string> paths;
    for (std::size_t n = 1; n < segs.size(); ++n) paths.push_back(CloudPath::Join(segs, n));
    return paths;
}

}  // namespace

json Read(CloudRowTable& table, const Segments& segs) {
    // A stored value above the path (a plain value or an array) holds the answer itself.
    if (auto above = table.FirstStored(Above(segs))) {
        json value = json::parse(above->second, nullptr, false);
        if (value.is_discarded()) throw CloudRowDamaged("a stored value is not JSON");
        const json* found = CloudTree::Find(value, segs, above->first + 1);
        return found ? *found : json();
    }
    const std::string path = CloudPath::Join(segs, segs.size());
    json out;
    for (auto& [rowPath, text] : table.Range(path)) {
        json value = json::parse(text, nullptr, false);
        if (value.is_discarded()) {
            table.SkippedRow(rowPath);
            continue;
        }
        CloudTree::PlaceRow(out, path, rowPath, std::move(value));
    }
    return out;
}

void Write(CloudRowTable& table, const Segments& segs, json node, const std::string& owner,
           const CloudRowLimits& limits) {
    // A stored value above the path is rewritten as a whole with the change applied.
    std::size_t anchor = segs.size();
    if (auto above = table.FirstStored(Above(segs))) {
        anchor = above->first + 1;
        json base = json::parse(above->second, nullptr, false);
        if (base.is_discarded()) base = nullptr;
        CloudTree::Set(base, segs, std::move(node), anchor);
        node = CloudTree::Prune(std::move(base));
    }
    const std::string at = CloudPath::Join(segs, anchor);
    std::vector<std::pair<std::string, std::string>> rows;
    Leaves(at, node, rows, limits.maxRowsPerWrite);
    // A save mostly repeats what is stored: only rows whose value or owner changes are written,
    // and only rows the new value no longer has are removed.
    std::map<std::string, const std::string*> fresh;
    for (auto& [path, value] : rows) fresh.emplace(path, &value);
    // The counts change in one order of owners, so two writes never wait on each other's.
    std::map<std::string, long long> deltas;
    std::set<std::string> kept;
    std::vector<std::string> gone;
    for (auto& row : table.RangeOwned(at)) {
        auto it = fresh.find(row.path);
        if (it != fresh.end() && *it->second == row.value && row.owner == owner) {
            kept.insert(row.path);
            continue;
        }
        deltas[row.owner] -= static_cast<long long>(row.path.size() + row.value.size());
        if (it == fresh.end()) gone.push_back(row.path);
    }
    if (!gone.empty()) table.DeleteRows(gone);
    std::vector<std::pair<std::string, std::string>> changed;
    long long added = 0;
    for (auto& row : rows) {
        if (kept.count(row.first)) continue;
        added += static_cast<long long>(row.first.size() + row.second.size());
        changed.push_back(std::move(row));
    }
    if (!changed.empty()) table.InsertMany(changed, owner);
    deltas[owner] += added;
    for (auto& [who, delta] : deltas) {
        if (delta == 0 && !(who == owner && added > 0)) continue;
        const long long total = table.AddUsage(who, delta);
        if (who == owner && added > 0 && total > limits.quotaBytes)
            throw CloudRowLimitError("The account's storage quota is used up");
    }
}

}  // namespace engine::CloudTreeRows
