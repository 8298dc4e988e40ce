/*
 * Applies the tree rules to nlohmann JSON values. Write prunes the new node and passes it to Set,
 * which recurses to its place and removes emptied objects on the way back up; Read copies what
 * Find points at. Find and Set take a starting index, so they also work on a value stored partway
 * down a path. Write does not call CheckKeys, so a caller that wants its limits enforced runs it
 * on the body beforehand.
 */
#include "engine/cloud/CloudTree.h"

#include <charconv>
#include <iterator>

#include "engine/cloud/CloudPath.h"

namespace engine {

namespace {

// Drops null members and the objects left empty, in place (no node is copied or made anew).
void PruneInPlace(nlohmann::json& value) {
    if (!value.is_object()) return;
    auto& members = value.get_ref<nlohmann::json::object_t&>();
    for (auto it = members.begin(); it != members.end();) {
        PruneInPlace(it->second);
        // The child is pruned first, so an object that held only nulls is itself null by now:
        // {"a":{"b":null},"c":1} loses b, then a, and ends as {"c":1}.
        it = it->second.is_null() ? members.erase(it) : std::next(it);
    }
    if (members.empty()) value = nullptr;
}

}  // namespace

nlohmann::json CloudTree::Prune(nlohmann::json value) {
    PruneInPlace(value);
    return value;
}

std::optional<std::string> CloudTree::CheckKeys(const nlohmann::json& value, int depth) {
    // The body itself is depth 0 and each object or array adds one, so depth 64 passes and 65 is
    // refused before going further down.
    if (depth > MaxNesting) return "The value nests deeper than " + std::to_string(MaxNesting) + " levels";
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (auto why = CloudPath::ValidateSegment(it.key()))
                return "Invalid key \"" + CloudPath::Printable(it.key()) + "\" in the value: " + *why;
            if (auto why = CheckKeys(it.value(), depth + 1)) return why;
        }
    } else if (value.is_array()) {
        for (const auto& e : value)
            if (auto why = CheckKeys(e, depth + 1)) return why;
    }
    return std::nullopt;
}

const nlohmann::json* CloudTree::Find(const nlohmann::json& value, const Segments& segs, std::size_t from) {
    const nlohmann::json* cur = &value;
    for (std::size_t i = from; i < segs.size(); ++i) {
        const std::string& key = segs[i];
        if (cur->is_object()) {
            auto it = cur->find(key);
            if (it == cur->end()) return nullptr;
            cur = &*it;
        } else if (cur->is_array()) {
            std::size_t index = 0;
            auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The whole key must be a number within the array: "1x" stops early at the x, and "-1"
            // does not parse as unsigned.
            if (ec != std::errc() || p != key.data() + key.size() || index >= cur->size()) return nullptr;
            cur = &(*cur)[index];
        } else {
            return nullptr;
        }
    }
    // A null, such as an element of a stored array, counts as absent.
    if (cur->is_null()) return nullptr;
    return cur;
}

void CloudTree::Set(nlohmann::json& value, const Segments& segs, nlohmann::json node, std::size_t from) {
    if (from >= segs.size()) {
        value = std::move(node);
        return;
    }
    if (value.is_array()) {
        nlohmann::json obj = nlohmann::json::object();
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Elements are pruned here because Prune does not look inside arrays. Those that
            // vanish leave a gap and the rest keep their index: [5,null,7] becomes {"0":5,"2":7}.
            nlohmann::json element = Prune(std::move(value[i]));
            if (!element.is_null()) obj[std::to_string(i)] = std::move(element);
        }
        value = std::move(obj);
    } else if (!value.is_object()) {
        if (node.is_null()) return;  // removing below a plain value or nothing: nothing to do
        value = nlohmann::json::object();
    }
    const std::string& key = segs[from];
    auto it = value.find(key);
    if (it == value.end()) {
        if (node.is_null()) return;
        // Starts as null; the recursion turns it into an object for each segment still to come, or
        // into the node itself at the last one.
        nlohmann::json child;
        Set(child, segs, std::move(node), from + 1);
        if (!child.is_null()) value[key] = std::move(child);
        return;
    }
    Set(*it, segs, std::move(node), from + 1);
    // Each level tests only its own child, so emptiness travels upwards: removing A/B/C from
    // {"A":{"B":{"C":1}}} erases C, then B, then A. The outermost value stays behind as an empty
    // object.
    if (it->is_null() || (it->is_object() && it->empty())) value.erase(it);
}

nlohmann::json CloudTree::Read(const Segments& segs) const {
    const nlohmann::json* found = Find(_root, segs);
    return found ? *found : nlohmann::json();
}

void CloudTree::Write(const Segments& segs, nlohmann::json node) {
    Set(_root, segs, Prune(std::move(node)));
    // With no segments Set replaces the root itself, possibly with null or a plain value; the root
    // has to remain an object.
    if (!_root.is_object()) _root = nlohmann::json::object();
}

void CloudTree::PlaceRow(nlohmann::json& out, std::string_view base, std::string_view rowPath, nlohmann::json value) {
    // rowPath must be base or lie below it, so equal length means the same path.
    if (rowPath.size() == base.size()) {
        out = std::move(value);
        return;
    }
    // The extra 1 skips the slash: base "Users/u1" and row "Users/u1/Stats/Gold" leave
    // "Stats/Gold".
    auto rel = CloudPath::Split(rowPath.substr(base.size() + 1));
    // Replaces a null or plain value but keeps an object, so members placed by earlier rows
    // survive.
    if (!out.is_object()) out = nlohmann::json::object();
    nlohmann::json* cur = &out;
    for (std::size_t i = 0; i + 1 < rel.size(); ++i) {
        nlohmann::json& next = (*cur)[rel[i]];
        // The lookup above adds a missing key as null, which becomes an object here; one already
        // made for a sibling row is reused.
        if (!next.is_object()) next = nlohmann::json::object();
        cur = &next;
    }
    (*cur)[rel.back()] = std::move(value);
}

}  // namespace engine
