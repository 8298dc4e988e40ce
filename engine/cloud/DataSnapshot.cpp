/*
 * Wraps one JSON node read from the cloud and hands out its children and converted values. A
 * snapshot shares its node through a const shared pointer, so copying one is cheap, while
 * Children() and Child() copy the subtree into new snapshots of their own. Lookups and conversions
 * go through Value(), which supplies a JSON null when no node is held, so a default-constructed
 * snapshot works in each of them. The narrower conversions build on the wider ones: AsInt() on
 * AsInt64(), and AsFloat() on AsDouble().
 */
#include "engine/cloud/DataSnapshot.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Value() returns a reference, so the null it falls back on must outlive the call; hence one
// static instance.
const nlohmann::json& NullJson() {
    static const nlohmann::json null;
    return null;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole trimmed text must be one finite number: " 1.5 " gives 1.5, while "1.5x", "1e999" and
// "inf" fail. from_chars ignores the locale, so the decimal point is the same on each machine.
std::optional<double> ParseDouble(std::string_view s) {
    s = Trimmed(s);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Accepts a double only when it has no fraction and fits: 2.0 gives 2, 2.5 fails. The range test
// must come before the cast, which is undefined for values out of range.
std::optional<std::int64_t> FromDouble(double d) {
    if (!std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(d);
}
}  // namespace

DataSnapshot::DataSnapshot(std::string key, nlohmann::json value)
    : _key(std::move(key)), _value(std::make_shared<const nlohmann::json>(std::move(value))) {}

const nlohmann::json& DataSnapshot::Value() const { return _value ? *_value : NullJson(); }

// Bytes that are not valid UTF-8 are written as the replacement character; with the default
// handler dump would throw.
std::string DataSnapshot::GetRawJsonValue() const { return Exists() ? _value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : std::string(); }

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> out;
    const auto& v = Value();
    if (v.is_object()) {
        // nlohmann's object keeps keys in std::map order: byte-wise lexicographic.
        for (auto it = v.begin(); it != v.end(); ++it) out.emplace_back(it.key(), it.value());
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i) out.emplace_back(std::to_string(i), v[i]);
    }
    return out;
}

std::size_t DataSnapshot::ChildrenCount() const {
    const auto& v = Value();
    return (v.is_object() || v.is_array()) ? v.size() : 0;
}

// A miss still returns a snapshot carrying the requested key, with a null value, so lookups can be
// chained without a check at each step.
DataSnapshot DataSnapshot::Child(std::string_view key) const {
    const auto& v = Value();
    if (v.is_object()) {
        auto it = v.find(std::string(key));
        if (it != v.end()) return DataSnapshot(std::string(key), *it);
    } else if (v.is_array()) {
        std::size_t index = 0;
        auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
        // The key must be digits to its end and in range: for three elements "2" finds the last,
        // while "2x", "-1", "3" and "" find nothing.
        if (ec == std::errc() && p == key.data() + key.size() && index < v.size())
            return DataSnapshot(std::string(key), v[index]);
    }
    return DataSnapshot(std::string(key), nullptr);
}

std::optional<std::string> DataSnapshot::AsString() const {
    const auto& v = Value();
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number() || v.is_boolean()) return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return std::nullopt;
}

std::optional<std::int64_t> DataSnapshot::AsInt64() const {
    const auto& v = Value();
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<std::int64_t>();
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        // The parser stores non-negative integers as unsigned, so values from 2^63 up can arrive
        // here and must fail, since the cast would turn them negative.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_float()) return FromDouble(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        // s views the string inside the node, which stays alive through _value while this call
        // runs.
        std::string_view s = Trimmed(v.get_ref<const std::string&>());
        // from_chars does not take a leading plus, so it is dropped first: "+7" gives 7.
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        std::int64_t out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (!s.empty() && ec == std::errc() && p == s.data() + s.size()) return out;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> DataSnapshot::AsInt() const {
    auto v = AsInt64();
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<double> DataSnapshot::AsDouble() const {
    const auto& v = Value();
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_string()) return ParseDouble(v.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<float> DataSnapshot::AsFloat() const {
    auto d = AsDouble();
    // A double beyond float range, such as 1e39, fails here, as the cast below could not represent
    // it.
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> DataSnapshot::AsBool() const {
    const auto& v = Value();
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (v.is_string()) {
        std::string s(Trimmed(v.get_ref<const std::string&>()));
        // Lower-cases ASCII letters by hand, so the result does not depend on the locale.
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return std::nullopt;
}

}  // namespace engine
