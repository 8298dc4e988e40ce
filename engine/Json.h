#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <future>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

// Records are written with ordered_json, so the keys keep their declaration order.
using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------
// The record convention. A record type R takes part in Read/Write when it has either
//     void FromJson(const engine::json::Json& j);      // member: reads its fields with Read
//     void ToJson(engine::json::Json& j) const;        // member: writes its fields with Write
// or the same as free functions found next to R:
//     void FromJson(const engine::json::Json& j, R& r);
//     void ToJson(engine::json::Json& j, const R& r);
// FromJson starts from the record's defaults and reads each field with Read(j, "key", field);
// ToJson writes each field with Write(j, "key", field) in declaration order.
//
// Read(obj, key, field) rules:
//  - an absent key, or null, leaves the field as it was (its default);
//  - a value of the wrong type is treated as absent and logged as a warning naming the key;
//  - an integer is accepted for a float or double field; a float is accepted for an integer
//    field only when it is whole and in range (a JSON-tree database may turn 7 into 7.0);
//  - an enum is read and written as its underlying integer;
//  - a list is taken only when every element has the right type, else the whole list counts as
//    absent (a list with one bad element is never half read);
//  - a nested record must be an object.
// Read returns whether the field was set. Unknown keys are ignored.
// ---------------------------------------------------------------------------------------------

template <class J>
concept JsonValue = nlohmann::detail::is_basic_json<J>::value;

namespace detail {

void WarnWrongType(std::string_view key, std::string_view found, std::string_view expected);

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
concept MemberFromJson = requires(T& t, const Json& j) { t.FromJson(j); };
template <class T>
concept FreeFromJson = requires(T& t, const Json& j) { FromJson(j, t); };
template <class T>
concept MemberToJson = requires(const T& t, Json& j) { t.ToJson(j); };
template <class T>
concept FreeToJson = requires(const T& t, Json& j) { ToJson(j, t); };

template <class T>
constexpr const char* TypeName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_enum_v<T>) return "enum (integer)";
    else if constexpr (std::is_integral_v<T>) return "integer";
    else if constexpr (std::is_floating_point_v<T>) return "number";
    else if constexpr (IsVector<T>::value) return "list";
    else return "object";
}

template <class I, JsonValue J>
bool ToInteger(const J& v, I& out) {
    if (v.is_number_unsigned()) {
        auto u = v.template get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto s = v.template get<int64_t>();
        if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            s > static_cast<int64_t>(std::numeric_limits<I>::max()))
            return false;
        out = static_cast<I>(s);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.template get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return false;
        // The lowest value of a signed type is exactly -2^k, and the highest plus one is 2^k.
        double lo = 0.0, hiExclusive = 0.0;
        if constexpr (std::is_signed_v<I>) {
            lo = static_cast<double>(std::numeric_limits<I>::min());
            hiExclusive = -lo;
        } else {
            hiExclusive = 2.0 * static_cast<double>(std::numeric_limits<I>::max() / 2 + 1);
        }
        if (d < lo || d >= hiExclusive) return false;
        out = static_cast<I>(d);
        return true;
    }
    return false;
}

// Converts one value; false when it has the wrong type (out is then unspecified).
template <class T, JsonValue J>
bool Convert(const J& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.template get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.template get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ToInteger(v, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ToInteger(v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        double d = v.template get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max()) return false;
        }
        out = static_cast<T>(d);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) return false;
        T list;
        list.reserve(v.size());
        for (const auto& element : v) {
            typename T::value_type item{};
            if (!Convert(element, item)) return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else if constexpr (MemberFromJson<T>) {
        if (!v.is_object()) return false;
        T record{};
        if constexpr (std::is_same_v<J, Json>) record.FromJson(v);
        else record.FromJson(Json(v));
        out = std::move(record);
        return true;
    } else if constexpr (FreeFromJson<T>) {
        if (!v.is_object()) return false;
        T record{};
        if constexpr (std::is_same_v<J, Json>) FromJson(v, record);
        else FromJson(Json(v), record);
        out = std::move(record);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "engine::json::Read: unsupported field type (see the record convention)");
        return false;
    }
}

// A float written through its shortest decimal text, so 0.1f is stored as 0.1 and not as
// 0.100000001490116.
inline double ShortestDouble(float f) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    double d = static_cast<double>(f);
    std::from_chars(buffer, result.ptr, d);
    return d;
}

// While a record's text is made (ToText), a long list (years of weekly boards) is not built into
// the record's tree: its text is written at once, item by item, each item's small tree made,
// written and let go, and its place in the tree holds a mark that the writer replaces with that
// text. Megabytes of a career's lists never stand in memory as a tree.
class LongLists {
public:
    static constexpr std::size_t kLongList = 256;
    // Into how many parts (threads) a long list of this many items is written.
    static std::size_t PartsFor(std::size_t items);
    // The lists of the text being made on this thread (none outside ToText).
    static LongLists*& Current();
    // Keeps the text of a list; its mark in the tree.
    Json Keep(std::string text);
    // The text a mark stands for (none when the value is no mark of these lists).
    const std::string* Find(const Json& mark) const;
    // The length of every text kept.
    std::size_t keptSize() const { return _kept; }

private:
    std::deque<std::string> _texts;
    std::size_t _kept = 0;
};

// Appends the compact text of a tree, writing the marked long lists where they stand.
void AppendText(std::string& out, const Json& doc, const LongLists* lists);

template <class T>
Json ToValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return Json(ShortestDouble(value));
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value) {
        if (LongLists* lists = LongLists::Current(); lists && value.size() >= LongLists::kLongList) {
            // A very long list is written in parts on a few threads at once, each part's text in
            // order; an item's text depends on the item alone (a thread's own long lists inside
            // an item are built into its tree and written with it).
            auto write = [&value](std::size_t from, std::size_t to, const LongLists* own) {
                std::string text;
                text.reserve((to - from) * 128);
                for (std::size_t i = from; i < to; ++i) {
                    if (i > 0) text += ',';
                    AppendText(text, ToValue(value[i]), own);
                }
                return text;
            };
            const std::size_t parts = LongLists::PartsFor(value.size());
            const std::size_t step = (value.size() + parts - 1) / parts;
            std::vector<std::future<std::string>> others;
            for (std::size_t from = step; from < value.size(); from += step)
                others.push_back(std::async(std::launch::async, write, from, std::min(value.size(), from + step), nullptr));
            std::string first = write(0, std::min(value.size(), step), lists);
            std::vector<std::string> rest;
            std::size_t size = first.size() + 2;
            for (auto& part : others) size += rest.emplace_back(part.get()).size();
            // Sized once: a text grown by doubling remaps megabytes, which stalls every thread's
            // memory map (the frame's too).
            std::string text;
            text.reserve(size);
            text += '[';
            text += first;
            for (const std::string& part : rest) text += part;
            text += ']';
            return lists->Keep(std::move(text));
        }
        Json array = Json::array();
        auto& items = array.get_ref<Json::array_t&>();
        items.reserve(value.size());
        for (const auto& item : value) items.push_back(ToValue(item));
        return array;
    } else if constexpr (MemberToJson<T>) {
        Json object = Json::object();
        // Room for a small record's keys at once: the key list grown one by one copies its keys.
        object.get_ref<Json::object_t&>().reserve(8);
        value.ToJson(object);
        return object;
    } else if constexpr (FreeToJson<T>) {
        Json object = Json::object();
        ToJson(object, value);
        return object;
    } else {
        return Json(value);  // bool, integers, double, string
    }
}

}  // namespace detail

// The member at key, or nullptr (also when obj is not an object).
template <JsonValue J>
const J* Find(const J& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

template <JsonValue J, class T>
bool Read(const J& obj, std::string_view key, T& field) {
    const J* v = Find(obj, key);
    if (!v || v->is_null()) return false;
    T value = field;
    if (!detail::Convert(*v, value)) {
        detail::WarnWrongType(key, v->type_name(), detail::TypeName<T>());
        return false;
    }
    field = std::move(value);
    return true;
}

template <class T>
void Write(Json& obj, std::string_view key, const T& value) {
    obj[std::string(key)] = detail::ToValue(value);
}

// A whole value converted with the Read rules (no key to name: a wrong type is simply none).
template <class T, JsonValue J>
std::optional<T> As(const J& v) {
    T out{};
    if (v.is_null() || !detail::Convert(v, out)) return std::nullopt;
    return out;
}

// Compact text of any document; never throws (invalid UTF-8 becomes U+FFFD).
std::string Dump(const Json& doc);
// The same text for a document with sorted keys (the cloud's trees), as nlohmann's compact dump
// writes it.
std::string CompactDump(const nlohmann::json& doc);

// Parses outside text without throwing. Empty (or blank) text and malformed text give none.
std::optional<Json> ParseOrNull(std::string_view text);

// A record from text: none when the text is empty, malformed, or not an object.
template <class R>
std::optional<R> FromText(std::string_view text) {
    auto doc = ParseOrNull(text);
    if (!doc || !doc->is_object()) return std::nullopt;
    R record{};
    if (!detail::Convert(*doc, record)) return std::nullopt;
    return record;
}

// A record's JSON text, keys in declaration order, no spaces. Invalid UTF-8 in a string (a name
// from outside) is replaced by U+FFFD instead of throwing.
template <class R>
std::string ToText(const R& record) {
    detail::LongLists lists;
    detail::LongLists* outer = std::exchange(detail::LongLists::Current(), &lists);
    std::string out;
    try {
        const Json tree = detail::ToValue(record);
        out.reserve(lists.keptSize() + 64 * 1024);  // the lists and room for the rest, sized once
        detail::AppendText(out, tree, &lists);
    } catch (...) {
        detail::LongLists::Current() = outer;
        throw;
    }
    detail::LongLists::Current() = outer;
    return out;
}

}  // namespace engine::json
