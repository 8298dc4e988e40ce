#pragma once
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// Reading the designer and resource documents into their records. Every document is outside
// input: a missing key keeps the field's default, a value of the wrong type counts as missing
// and is logged, an int is accepted for a float, and a key that is only present with other
// casing is not read (keys are case-sensitive) but logged so the designer can see why.
namespace JsonFields {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A record type with `static T FromJson(const Json&)` and `OrderedJson ToJson() const`.
template <class T>
concept Record = requires(const Json& j, const T& t) {
    { T::FromJson(j) } -> std::same_as<T>;
    { t.ToJson() } -> std::same_as<OrderedJson>;
};

void LogWrongType(std::string_view key, std::string_view expected);
// Logs when `obj` lacks `key` but has a key that differs from it only in case.
void CheckCasing(const Json& obj, std::string_view key);

// One element of the supported kinds; none (logged by the caller) when it has another type.
template <class T>
std::optional<T> Convert(const Json& v) {
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) return v.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_integer()) {
            // Out-of-range integers count as the wrong type rather than wrapping.
            if (v.is_number_unsigned()) {
                auto u = v.get<unsigned long long>();
                if (u <= static_cast<unsigned long long>(std::numeric_limits<T>::max())) return static_cast<T>(u);
            } else {
                auto s = v.get<long long>();
                if (s >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                    s <= static_cast<long long>(std::numeric_limits<T>::max()))
                    return static_cast<T>(s);
            }
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.is_number()) return v.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) return v.get<std::string>();
    } else if constexpr (Record<T>) {
        if (v.is_object()) return T::FromJson(v);
    } else {
        static_assert(sizeof(T) == 0, "unsupported field type");
    }
    return std::nullopt;
}

template <class T>
constexpr std::string_view KindName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_integral_v<T>) return "int";
    else if constexpr (std::is_floating_point_v<T>) return "float";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else return "object";
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Reads obj[key] into field; returns whether the key was read. A list keeps only its
// well-typed elements (each bad one logged); a list that is not an array is left alone.
template <class T>
bool Read(const Json& obj, std::string_view key, T& field) {
    if (!obj.is_object()) return false;
    auto it = obj.find(key);
    if (it == obj.end()) {
        CheckCasing(obj, key);
        return false;
    }
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        if (!it->is_array()) {
            LogWrongType(key, "array");
            return false;
        }
        T out;
        for (const Json& e : *it) {
            if (auto v = Convert<E>(e)) out.push_back(std::move(*v));
            else LogWrongType(key, KindName<E>());
        }
        field = std::move(out);
        return true;
    } else {
        if (auto v = Convert<T>(*it)) {
            field = std::move(*v);
            return true;
        }
        LogWrongType(key, KindName<T>());
        return false;
    }
}

// Writing: plain values as they are, records through ToJson, lists element by element.
template <class T>
OrderedJson Write(const T& value) {
    if constexpr (IsVector<T>::value) {
        OrderedJson arr = OrderedJson::array();
        for (const auto& e : value) arr.push_back(Write(e));
        return arr;
    } else if constexpr (Record<T>) {
        return value.ToJson();
    } else {
        return OrderedJson(value);
    }
}

// Parses a whole document; none (logged with `what`) when it is not a JSON object.
std::optional<Json> ParseObject(std::string_view text, std::string_view what);

// Parses a document into a record; none when the text is not a JSON object.
template <Record T>
std::optional<T> FromText(std::string_view text, std::string_view what) {
    auto j = ParseObject(text, what);
    if (!j) return std::nullopt;
    return T::FromJson(*j);
}

}  // namespace JsonFields
