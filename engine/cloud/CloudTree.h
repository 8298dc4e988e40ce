#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The rules of the cloud's JSON tree, shared by every backend so that they agree:
//  - a node is addressed by its path segments; objects are the inner nodes;
//  - null and empty objects are "nothing": writing null removes a node, and an object left
//    without children disappears with its last child;
//  - an array is stored whole, as a value, and read back as the same array;
//  - writing below a plain value replaces it with an object; writing below an array turns the
//    array into an object keyed "0", "1", ...;
//  - writing a node replaces its whole subtree.
// The in-memory tree below is what the test double keeps; the embedded store keeps the same
// tree as rows and uses the static helpers.
class CloudTree {
public:
    using Segments = std::vector<std::string>;
    // Limits on what one write may carry, so a hostile body cannot exhaust the stack or memory.
    static constexpr std::size_t MaxBodyBytes = 16u * 1024u * 1024u;
    static constexpr int MaxNesting = 64;

    // Removes nulls and empty objects inside objects (arrays are left as they are). The result
    // is null when nothing remains.
    static nlohmann::json Prune(nlohmann::json value);
    // nullopt when every object key in the body is a valid path segment and the body nests at
    // most MaxNesting levels, else the fault.
    static std::optional<std::string> CheckKeys(const nlohmann::json& value, int depth = 0);
    // The node at segs[from..] inside value, or nullptr.
    static const nlohmann::json* Find(const nlohmann::json& value, const Segments& segs, std::size_t from = 0);
    // Sets the node at segs[from..] inside value to node (a pruned value; null removes), with
    // the replacement rules above. Emptied objects on the way are removed.
    static void Set(nlohmann::json& value, const Segments& segs, nlohmann::json node, std::size_t from = 0);
    // Puts one stored row of the subtree at base into out: the row at base itself is the whole
    // node, a row below it is placed at its relative path (objects made on the way). Rows come
    // in key order, so a node's own row comes before those below it.
    static void PlaceRow(nlohmann::json& out, std::string_view base, std::string_view rowPath, nlohmann::json value);

    nlohmann::json Read(const Segments& segs) const;  // null when absent
    void Write(const Segments& segs, nlohmann::json node);
    const nlohmann::json& Root() const { return _root; }

private:
    nlohmann::json _root = nlohmann::json::object();
};

}  // namespace engine
