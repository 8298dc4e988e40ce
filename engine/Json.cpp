/*
 * Turns JSON trees into compact text and parses outside text back without throwing. One recursive
 * writer serves all the dump functions and appends straight to a single output string. Long lists
 * take a side path: Keep stores a list's finished text and returns a small mark to stand in the
 * tree, and the writer swaps the mark for that text when it reaches it. Marks are plain indexes,
 * so a marked tree must be written with the same LongLists that issued them.
 */
#include "engine/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>
#include <type_traits>

#include "engine/Log.h"

namespace engine::json {

namespace detail {
void WarnWrongType(std::string_view key, std::string_view found, std::string_view expected) {
    Log::Warning("[Json] Key \"" + std::string(key) + "\" holds a " + std::string(found) + " where a " +
                 std::string(expected) + " was expected; the default is kept.");
}
}  // namespace detail

namespace {

// The compact text nlohmann's dump gives (no spaces, UTF-8 kept, invalid UTF-8 as U+FFFD),
// written straight into one string: a long career's record is megabytes of plain names and
// numbers, which need no escaping and no UTF-8 check byte by byte.
template <class J>
class Writer {
public:
    Writer(std::string& out, const detail::LongLists* lists) : _out(out), _lists(lists) {}

    // Calls itself for each array element and object member, so stack use grows with the nesting
    // depth of the document. Object keys go through String too, and so get the same escaping as
    // values.
    void Value(const J& v) {
        switch (v.type()) {
            case J::value_t::null: _out += "null"; break;
            case J::value_t::boolean: _out += v.template get_ref<const typename J::boolean_t&>() ? "true" : "false"; break;
            case J::value_t::number_integer: Integer(v.template get_ref<const typename J::number_integer_t&>()); break;
            case J::value_t::number_unsigned: Integer(v.template get_ref<const typename J::number_unsigned_t&>()); break;
            case J::value_t::number_float: Float(v.template get_ref<const typename J::number_float_t&>()); break;
            case J::value_t::string: String(v.template get_ref<const typename J::string_t&>()); break;
            case J::value_t::array: {
                const auto& items = v.template get_ref<const typename J::array_t&>();
                _out += '[';
                    bool first = true;
                    for (const J& item : items) {
                        if (!first) _out += ',';
                        first = false;
                        Value(item);
                    }
                _out += ']';
                break;
            }
            case J::value_t::object: {
                _out += '{';
                bool first = true;
                for (const auto& [key, item] : v.template get_ref<const typename J::object_t&>()) {
                    if (!first) _out += ',';
                    first = false;
                    String(key);
                    _out += ':';
                    Value(item);
                }
                _out += '}';
                break;
            }
            default: {
                const std::string* list = nullptr;
                // Marks exist only in the ordered Json type, so for the sorted-key type this
                // lookup is compiled out. With no lists, or no match, the value is written by the
                // library as ordinary binary.
                if constexpr (std::is_same_v<J, Json>) list = _lists ? _lists->Find(v) : nullptr;
                if (list) _out += *list;
                else _out += v.dump(-1, ' ', false, J::error_handler_t::replace);  // binary, discarded
                break;
            }
        }
    }

private:
    template <class I>
    void Integer(I i) {
        // The longest 64-bit values, such as -9223372036854775808, take 20 characters, so to_chars
        // cannot run out of room and its error code is not checked.
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, i).ptr;
        _out.append(buffer, end);
    }
    void Float(double d) {
        // JSON has no notation for NaN or infinity, and the library's to_chars accepts finite
        // numbers only.
        if (!std::isfinite(d)) {
            _out += "null";
            return;
        }
        char buffer[64];
        char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, d);
        _out.append(buffer, end);
    }
    void String(const std::string& s) {
        // Printable ASCII other than the quote and the backslash stands as it is; anything else
        // (escapes, UTF-8, invalid bytes) is left to the library's own escaping.
        for (unsigned char c : s) {
            if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
                // One such byte hands over the whole string, not just the rest: nothing has been
                // appended yet, and the library's text brings its own quotes.
                _out += J(s).dump(-1, ' ', false, J::error_handler_t::replace);
                return;
            }
        }
        _out += '"';
        _out += s;
        _out += '"';
    }

    std::string& _out;
    const detail::LongLists* _lists;
};

}  // namespace

namespace detail {

LongLists*& LongLists::Current() {
    // Each thread starts with null, so the helper threads of ToValue build nested long lists as
    // plain trees and never touch the lists of the thread that started them.
    thread_local LongLists* current = nullptr;
    return current;
}

std::size_t LongLists::PartsFor(std::size_t items) {
    constexpr std::size_t kItemsPerPart = 2048;
    // hardware_concurrency may return 0 when the count is unknown.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // With 5000 items on 8 cores the candidates are 2, 4 and 4, giving 2 parts. Below 2048 items
    // the division gives 0, which the outer max lifts to 1.
    return std::max<std::size_t>(1, std::min({items / kItemsPerPart, std::max<std::size_t>(1, cores / 2), std::size_t(4)}));
}

Json LongLists::Keep(std::string text) {
    // A binary value (no record ever holds one) whose subtype numbers the list.
    const std::uint64_t number = _texts.size();
    _kept += text.size();
    // The number was taken before this push, so it equals the index of the new text: the first
    // list gets 0.
    _texts.push_back(std::move(text));
    return Json::binary({}, number);
}

const std::string* LongLists::Find(const Json& mark) const {
    if (!mark.is_binary()) return nullptr;
    const auto& binary = mark.get_binary();
    // A mark is an empty binary with a subtype in range; anything else is real data and must not
    // be replaced.
    if (!binary.has_subtype() || !binary.empty() || binary.subtype() >= _texts.size()) return nullptr;
    // The pointer stays good when more texts are kept, because appending to a deque does not move
    // its elements.
    return &_texts[static_cast<std::size_t>(binary.subtype())];
}

void AppendText(std::string& out, const Json& doc, const LongLists* lists) { Writer<Json>(out, lists).Value(doc); }

}  // namespace detail

std::string Dump(const Json& doc) {
    std::string out;
    Writer<Json>(out, nullptr).Value(doc);
    return out;
}

std::string CompactDump(const nlohmann::json& doc) {
    std::string out;
    Writer<nlohmann::json>(out, nullptr).Value(doc);
    return out;
}

std::optional<Json> ParseOrNull(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    // The false turns exceptions off, so a syntax error comes back as a discarded value. The text
    // "null" is valid and gives a document holding null, not an empty optional.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

}  // namespace engine::json
