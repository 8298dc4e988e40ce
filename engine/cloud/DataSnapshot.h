#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What a cloud read found at a path: a copy taken when the read completed.
//  - Exists() is false when nothing is stored there (an empty object counts as nothing).
//  - GetRawJsonValue() is the node as compact JSON text ("" when it does not exist): a record,
//    or a bare value such as 7 or "name".
//  - Children() lists an object's entries ordered by key, byte-wise lexicographic ("A" < "B" <
//    "a" and "10" < "9"); an array's elements come in index order with keys "0", "1", ...;
//    a plain value has no children.
//  - The As... conversions report failure with std::nullopt, never a default value.
class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, nlohmann::json value);

    const std::string& Key() const { return _key; }
    bool Exists() const { return _value && !_value->is_null(); }
    std::string GetRawJsonValue() const;
    const nlohmann::json& Value() const;

    std::vector<DataSnapshot> Children() const;
    std::size_t ChildrenCount() const;
    bool HasChildren() const { return ChildrenCount() > 0; }
    bool HasChild(std::string_view key) const { return Child(key).Exists(); }
    // A direct child by key (for an array, its decimal index); a snapshot that does not exist
    // when there is none.
    DataSnapshot Child(std::string_view key) const;

    // Text: a string as it stands, a number or true/false as its JSON text.
    std::optional<std::string> AsString() const;
    // Integers: an integral number (a float with no fraction too), a decimal string, or a bool
    // as 1/0; out of range or fractional fails.
    std::optional<std::int64_t> AsInt64() const;
    std::optional<int> AsInt() const;
    // Any number, a numeric string, or a bool as 1/0.
    std::optional<double> AsDouble() const;
    std::optional<float> AsFloat() const;
    // A bool, a number (non-zero is true), or "true"/"false" in any case.
    std::optional<bool> AsBool() const;

private:
    std::string _key;
    std::shared_ptr<const nlohmann::json> _value;
};

}  // namespace engine
