#include "engine/cloud/CloudTreeRows.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <string_view>

#include "engine/Json.h"
#include "engine/cloud/CloudPath.h"
#include "engine/cloud/CloudTree.h"

namespace engine::CloudTreeRows {

using json = nlohmann::json;

namespace {

// A stored value's text: nlohmann's compact dump, invalid UTF-8 as U+FFFD.
std::string Dump(const json& value) { return engine::json::CompactDump(value); }

// path is the node's path, grown and cut back in place on the way down.
void Leaves(std::string& path, const json& node, std::vector<std::pair<std::string, std::string>>& out,
            std::size_t max) {
    if (node.is_null()) return;
    if (node.is_object()) {
        const std::size_t at = path.size();
        for (auto it = node.begin(); it != node.end(); ++it) {
            path.append(1, '/').append(it.key());
            Leaves(path, it.value(), out, max);
            path.resize(at);
        }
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

// In byte order of their paths, the order a store hands its rows in.
void SortByPath(Rows& rows) {
    // A node's keys mostly come in that order already.
    auto before = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(rows.begin(), rows.end(), before)) std::sort(rows.begin(), rows.end(), before);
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

Rows LeafRows(const Segments& segs, const json& node, const CloudRowLimits& limits) {
    Rows rows;
    std::string path = CloudPath::Join(segs, segs.size());
    Leaves(path, node, rows, limits.maxRowsPerWrite);
    SortByPath(rows);
    return rows;
}

void Write(CloudRowTable& table, const Segments& segs, const json& given, const std::string& owner,
           const CloudRowLimits& limits, Rows* prepared) {
    // A stored value above the path is rewritten as a whole with the change applied.
    std::size_t anchor = segs.size();
    json rewritten;
    const json* node = &given;
    if (auto above = table.FirstStored(Above(segs))) {
        anchor = above->first + 1;
        json base = json::parse(above->second, nullptr, false);
        if (base.is_discarded()) base = nullptr;
        CloudTree::Set(base, segs, given, anchor);
        rewritten = CloudTree::Prune(std::move(base));
        node = &rewritten;
    }
    const std::string at = CloudPath::Join(segs, anchor);
    Rows rows;
    // Rows made before the transaction (while other writes commit) serve when nothing above
    // the path holds them.
    if (prepared && anchor == segs.size()) rows = std::move(*prepared);
    else {
        std::string path = at;
        Leaves(path, *node, rows, limits.maxRowsPerWrite);
        SortByPath(rows);
    }
    // A save mostly repeats what is stored: only rows whose value or owner changes are written,
    // and only rows the new value no longer has are removed. The new rows are in path order, as
    // the store hands its rows over, so a stored row is mostly the next new one; the others are
    // looked up in an index of the new rows, made at the first row out of step.
    std::unordered_map<std::string_view, std::size_t> index;
    std::size_t next = 0;
    auto find = [&](std::string_view path) {
        if (next < rows.size() && rows[next].first == path) return next;
        if (index.empty()) {
            index.reserve(rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) index.emplace(rows[i].first, i);
        }
        auto it = index.find(path);
        return it == index.end() ? rows.size() : it->second;
    };
    // The counts change in one order of owners, so two writes never wait on each other's.
    std::map<std::string, long long, std::less<>> deltas;
    std::vector<char> kept(rows.size(), 0);
    std::vector<std::string> gone;
    table.ScanOwned(at, [&](std::string_view path, std::string_view value, std::string_view rowOwner) {
        const std::size_t i = find(path);
        const bool found = i < rows.size();
        if (found) next = i + 1;
        if (found && rows[i].second == value && rowOwner == owner) {
            kept[i] = 1;
            return;
        }
        auto d = deltas.find(rowOwner);
        if (d == deltas.end()) d = deltas.emplace(std::string(rowOwner), 0).first;
        d->second -= static_cast<long long>(path.size() + value.size());
        if (!found) gone.emplace_back(path);
    });
    if (!gone.empty()) table.DeleteRows(gone);
    Rows changed;
    long long added = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (kept[i]) continue;
        added += static_cast<long long>(rows[i].first.size() + rows[i].second.size());
        changed.push_back(std::move(rows[i]));
    }
    if (!changed.empty()) table.InsertMany(changed, owner);
    deltas[owner] += added;
    for (auto& [who, delta] : deltas) {
        // A count the write leaves as it was is not touched.
        if (delta == 0) continue;
        const long long total = table.AddUsage(who, delta);
        // Only a write that adds to its owner's count can take it past the quota: one that
        // frees room or keeps the count is never refused, even for an account over its quota.
        if (who == owner && delta > 0 && total > limits.quotaBytes) {
            // Past the small quota: the owner's own quota decides (asked only then).
            const long long quota = limits.quotaOf ? limits.quotaOf(owner) : limits.quotaBytes;
            if (total > quota) throw CloudRowLimitError("The account's storage quota is used up");
        }
    }
    // What is left of the rows goes back, to be freed by the caller outside the transaction.
    if (prepared) *prepared = std::move(rows);
}

}  // namespace engine::CloudTreeRows
