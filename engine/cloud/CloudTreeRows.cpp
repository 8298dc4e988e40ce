#include "engine/cloud/CloudTreeRows.h"

#include <algorithm>
#include <charconv>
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

// A save read straight into rows: a strict reader of JSON as the game writes it (objects with
// their keys in byte order, ASCII text without escapes, numbers, true, false and null) that
// gives up on anything else, which the caller then parses whole. A row's value is the text
// nlohmann's compact dump gives the value, as Leaves makes it.
class SaveReader {
public:
    SaveReader(std::string_view text, std::string base, std::size_t max)
        : _p(text.data()), _end(text.data() + text.size()), _path(std::move(base)), _max(max) {}

    // False where the text is left to the tree.
    bool Read() {
        Space();
        if (!Value(0)) return false;
        Space();
        return _p == _end;
    }
    Rows Take() { return std::move(_rows); }

private:
    void Space() {
        while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }
    bool Value(int depth) {
        if (depth > CloudTree::MaxNesting || _p == _end) return false;
        switch (*_p) {
            case '{': return Object(depth);
            case '"': {
                std::string_view inner;
                // Text without escapes, control characters or anything past ASCII dumps as it is written.
                return Text(inner) && Leaf(std::string(inner.data() - 1, inner.size() + 2));
            }
            case 't': return Word("true") && Leaf("true");
            case 'f': return Word("false") && Leaf("false");
            case 'n': return Word("null");  // pruned away: no row
            default: return Number();
        }
    }
    bool Object(int depth) {
        ++_p;
        const std::size_t at = _path.size();
        Space();
        if (_p < _end && *_p == '}') return ++_p, true;
        std::string_view last;
        for (;;) {
            Space();
            std::string_view key;
            if (!Text(key)) return false;
            // Keys in byte order cannot repeat; any other order is the tree's, which keeps a
            // repeated key's last value.
            if (!last.empty() && key <= last) return false;
            if (CloudPath::ValidateSegment(key)) return false;
            last = key;
            _path.resize(at);
            _path.append(1, '/').append(key);
            Space();
            if (_p == _end || *_p != ':') return false;
            ++_p;
            Space();
            if (!Value(depth + 1)) return false;
            Space();
            if (_p == _end) return false;
            if (*_p == ',') {
                ++_p;
                continue;
            }
            if (*_p != '}') return false;
            ++_p;
            _path.resize(at);
            return true;
        }
    }
    // A quoted text's inside, when it holds only printable ASCII and no escape.
    bool Text(std::string_view& inner) {
        if (_p == _end || *_p != '"') return false;
        const char* from = ++_p;
        for (; _p < _end; ++_p) {
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"') {
                inner = std::string_view(from, static_cast<std::size_t>(_p - from));
                ++_p;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
        }
        return false;
    }
    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word) return false;
        _p += word.size();
        return true;
    }
    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    bool Digits() {
        const char* from = _p;
        while (_p < _end && Digit(*_p)) ++_p;
        return _p > from;
    }
    // A number as JSON writes it; a whole number past 64 bits is left to the tree.
    bool Number() {
        const char* from = _p;
        if (*_p == '-') ++_p;
        if (_p == _end) return false;
        if (*_p == '0') ++_p;
        else if (!Digits()) return false;
        bool whole = true;
        if (_p < _end && *_p == '.') {
            ++_p;
            whole = false;
            if (!Digits()) return false;
        }
        if (_p < _end && (*_p == 'e' || *_p == 'E')) {
            ++_p;
            whole = false;
            if (_p < _end && (*_p == '+' || *_p == '-')) ++_p;
            if (!Digits()) return false;
        }
        const char* to = _p;
        if (whole && *from == '-') {
            json::number_integer_t v = 0;
            auto [end, ec] = std::from_chars(from, to, v);
            return ec == std::errc() && end == to && Leaf(Dump(json(v)));
        }
        if (whole) {
            json::number_unsigned_t v = 0;
            auto [end, ec] = std::from_chars(from, to, v);
            return ec == std::errc() && end == to && Leaf(Dump(json(v)));
        }
        double v = 0;
        auto [end, ec] = std::from_chars(from, to, v);
        return ec == std::errc() && end == to && Leaf(Dump(json(v)));
    }
    bool Leaf(std::string value) {
        if (_rows.size() >= _max) return false;
        _rows.emplace_back(_path, std::move(value));
        return true;
    }

    const char* _p;
    const char* _end;
    std::string _path;
    std::size_t _max;
    Rows _rows;
};

}  // namespace

std::optional<Rows> LeafRowsOfText(const Segments& segs, std::string_view text, const CloudRowLimits& limits) {
    SaveReader reader(text, CloudPath::Join(segs, segs.size()), limits.maxRowsPerWrite);
    if (!reader.Read()) return std::nullopt;
    Rows out = reader.Take();
    SortByPath(out);
    return out;
}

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

namespace {

// The node is given, or made by make when it is needed as a tree.
void WriteNode(CloudRowTable& table, const Segments& segs, const json* given, const std::function<json()>* make,
               const std::string& owner, const CloudRowLimits& limits, Rows* prepared) {
    json made;
    auto node = [&]() -> const json& {
        if (given) return *given;
        made = (*make)();
        return made;
    };
    // A stored value above the path is rewritten as a whole with the change applied.
    std::size_t anchor = segs.size();
    json rewritten;
    if (auto above = table.FirstStored(Above(segs))) {
        anchor = above->first + 1;
        json base = json::parse(above->second, nullptr, false);
        if (base.is_discarded()) base = nullptr;
        CloudTree::Set(base, segs, node(), anchor);
        rewritten = CloudTree::Prune(std::move(base));
    }
    const std::string at = CloudPath::Join(segs, anchor);
    Rows rows;
    // Rows made before the transaction (while other writes commit) serve when nothing above
    // the path holds them.
    if (prepared && anchor == segs.size()) rows = std::move(*prepared);
    else {
        std::string path = at;
        Leaves(path, anchor == segs.size() ? node() : rewritten, rows, limits.maxRowsPerWrite);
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

}  // namespace

void Write(CloudRowTable& table, const Segments& segs, const json& given, const std::string& owner,
           const CloudRowLimits& limits, Rows* prepared) {
    WriteNode(table, segs, &given, nullptr, owner, limits, prepared);
}

void Write(CloudRowTable& table, const Segments& segs, const std::function<json()>& node, const std::string& owner,
           const CloudRowLimits& limits, Rows* prepared) {
    WriteNode(table, segs, nullptr, &node, owner, limits, prepared);
}

}  // namespace engine::CloudTreeRows
