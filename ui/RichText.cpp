/*
 * Turns a string with inline tags into spans of plain text, each with its resolved style, and
 * offers case mapping and helpers that escape or strip tags. Parser::Run splits the input at angle
 * brackets, ReadTag recognises a tag, and Apply pushes or pops a value on the stack for that kind
 * of style. Append then derives the style in force from the stacks and adds the text to the span
 * list. Since the stacks are separate, tags of different kinds may overlap without nesting
 * properly. A tag that ReadTag or Apply refuses stays in the output as literal text.
 */
#include "ui/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace ui {

namespace {

// --- UTF-8 ---
std::size_t Decode(std::string_view s, std::size_t i, char32_t& cp) {
    // Returns how many bytes were used, at least 1, so a caller's loop moves on even over
    // malformed input; i must be inside s. An unknown lead byte, a cut-off sequence or a bad
    // continuation byte gives U+FFFD.
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    if (n == 1) {
        cp = c;
        return 1;
    }
    // Keeps the payload bits of the lead byte; each further byte adds six. For E2 82 AC the value
    // goes 0x2, 0x82, 0x20AC.
    char32_t v = c & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so a character that starts at the offending byte is
            // still decoded.
            cp = 0xFFFD;
            return 1;
        }
        v = (v << 6) | (cc & 0x3F);
    }
    cp = v;
    return static_cast<std::size_t>(n);
}

// The ranges match what one to four bytes can hold: 0x20AC becomes E2 82 AC.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Latin, Greek and Cyrillic: what the game's seven languages need.
char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // In these ranges the capital is the even code and its small letter the next odd one, so 0x101
    // becomes 0x100. In the ranges of the next test the capital is odd: 0x13A becomes 0x139.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    // Final sigma shares its capital with the ordinary sigma; subtracting 0x20 would give the
    // unassigned 0x3A2.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

// Runs the offsets of Upper backwards. Capital sigma always becomes the ordinary small sigma, so a
// final sigma does not survive a trip through both.
char32_t Lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c : c + 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

// Maps one code point to one code point, though the byte length may change. Malformed bytes come
// out as an encoded U+FFFD.
template <class F>
std::string MapCase(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        i += Decode(s, i, cp);
        Encode(f(cp), out);
    }
    return out;
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    // The cast matters: passing a negative char to tolower is undefined, and UTF-8 bytes above
    // 0x7F are negative where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<float> ParseNumber(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    // from_chars does not accept a leading plus sign.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty()) return std::nullopt;
    float f = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // The whole text must be a number, so "12px" fails here and units have to be removed by the
    // caller.
    if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
    return f;
}

std::optional<Color> ParseColor(std::string_view v) {
    // The size check keeps a lone quote from matching itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    Color c;
    if (!v.empty() && v[0] == '#') {
        if (Color::FromHex(v.data(), v.size(), c)) return c;
        return std::nullopt;
    }
    std::string n = LowerAscii(v);
    if (n == "white") return Color{1, 1, 1};
    if (n == "black") return Color{0, 0, 0};
    if (n == "red") return Color{1, 0, 0};
    if (n == "green") return Color{0, 1, 0};
    if (n == "blue") return Color{0, 0, 1};
    if (n == "yellow") return Color{1, 0.92f, 0.016f};
    if (n == "orange") return Color{1, 0.5f, 0};
    if (n == "purple") return Color{0.63f, 0.13f, 0.94f};
    if (n == "grey" || n == "gray") return Color{0.5f, 0.5f, 0.5f};
    return std::nullopt;
}

enum class TagKind { Color, Bold, Italic, Upper, Lower, CSpace, Size, NoParse, Break };

// The value is filled only for opening color, cspace and size tags; ReadTag refuses an equals sign
// anywhere else.
struct Tag {
    TagKind kind;
    bool closing = false;
    std::string value;
};

// Takes the text between the angle brackets. Names ignore case but are not trimmed, so a space
// around the name makes the tag unknown.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag t;
    if (!body.empty() && body[0] == '/') {
        t.closing = true;
        body.remove_prefix(1);
    }
    std::string_view name = body, value;
    auto eq = body.find('=');
    if (eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
    }
    std::string n = LowerAscii(name);
    if (n == "color" || n == "colour") t.kind = TagKind::Color;
    else if (n == "b") t.kind = TagKind::Bold;
    else if (n == "i") t.kind = TagKind::Italic;
    else if (n == "uppercase" || n == "allcaps" || n == "smallcaps") t.kind = TagKind::Upper;
    else if (n == "lowercase") t.kind = TagKind::Lower;
    else if (n == "cspace") t.kind = TagKind::CSpace;
    else if (n == "size") t.kind = TagKind::Size;
    else if (n == "noparse") t.kind = TagKind::NoParse;
    else if (n == "br") t.kind = TagKind::Break;
    else return std::nullopt;
    // An opening size without a value, a bold tag with one and a closing color with one are all
    // refused.
    bool needsValue = t.kind == TagKind::Color || t.kind == TagKind::CSpace || t.kind == TagKind::Size;
    if (!t.closing && needsValue && value.empty()) return std::nullopt;
    if ((t.closing || !needsValue) && eq != std::string_view::npos) return std::nullopt;
    t.value = std::string(value);
    return t;
}

// Holds the state of a single run. Run moves the spans out but does not clear the stacks, so each
// text needs a new Parser.
class Parser {
public:
    Parser(const TextStyle& base) : _base(base) {}

    std::vector<StyledSpan> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (_noparse) {
                auto end = FindCaseless(text, i, "</noparse>");
                // Without a closing tag, the rest of the text is literal.
                if (end == std::string_view::npos) {
                    Append(text.substr(i));
                    break;
                }
                Append(text.substr(i, end - i));
                // 10 is the length of the closing noparse tag.
                i = end + 10;
                _noparse = false;
                continue;
            }
            char c = text[i];
            if (c == '<') {
                auto close = text.find('>', i + 1);
                auto nextOpen = text.find('<', i + 1);
                // Another opening bracket before the closing one means this one starts no tag, so
                // a stray "<" does not swallow the real tag after it.
                if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                    if (auto tag = ReadTag(text.substr(i + 1, close - i - 1)); tag && Apply(*tag)) {
                        i = close + 1;
                        continue;
                    }
                }
            }
            // Literal text up to the next '<' (whole UTF-8 sequences stay together).
            std::size_t next = text.find('<', i + 1);
            // The search began one past i, so a refused tag's own bracket is taken as text and the
            // loop always advances.
            if (next == std::string_view::npos) next = text.size();
            Append(text.substr(i, next - i));
            i = next;
        }
        return std::move(_spans);
    }

private:
    // Only the haystack is lowered, so the needle must already be in lower case.
    static std::size_t FindCaseless(std::string_view hay, std::size_t from, std::string_view needle) {
        for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
            bool ok = true;
            for (std::size_t k = 0; k < needle.size() && ok; ++k)
                ok = std::tolower(static_cast<unsigned char>(hay[i + k])) == needle[k];
            if (ok) return i;
        }
        return std::string_view::npos;
    }

    // Returns whether the tag was consumed; on false, Run shows it as text. Values are checked
    // before anything is pushed, so a refused tag leaves the stacks unchanged.
    bool Apply(const Tag& t) {
        switch (t.kind) {
            case TagKind::Break:
                if (t.closing) return false;
                Append("\n");
                return true;
            case TagKind::NoParse:
                if (t.closing) return true;  // a stray closing tag is dropped
                _noparse = true;
                return true;
            case TagKind::Color: {
                if (t.closing) return Pop(_colors);
                auto col = ParseColor(t.value);
                if (!col) return false;
                _colors.push_back(*col);
                return true;
            }
            case TagKind::Bold:
                return t.closing ? Pop(_bold) : Push(_bold, true);
            case TagKind::Italic:
                return t.closing ? Pop(_italic) : Push(_italic, true);
            case TagKind::Upper:
                return t.closing ? PopCase(TextCase::Upper) : Push(_case, TextCase::Upper);
            case TagKind::Lower:
                return t.closing ? PopCase(TextCase::Lower) : Push(_case, TextCase::Lower);
            case TagKind::CSpace: {
                if (t.closing) return Pop(_cspace);
                std::string_view v = t.value;
                float scale = 1.0f;
                if (v.size() > 2 && LowerAscii(v.substr(v.size() - 2)) == "em") {
                    v.remove_suffix(2);
                    // An em is resolved against the size in force at this tag and stored as an
                    // absolute amount: 0.1em at size 40 gives 4, and a size tag further on does
                    // not change it.
                    scale = CurrentSize();
                } else if (v.size() > 2 && LowerAscii(v.substr(v.size() - 2)) == "px") {
                    v.remove_suffix(2);
                }
                auto n = ParseNumber(v);
                if (!n) return false;
                _cspace.push_back(*n * scale);
                return true;
            }
            case TagKind::Size: {
                if (t.closing) return Pop(_size);
                std::string_view v = t.value;
                bool percent = !v.empty() && v.back() == '%';
                if (percent) v.remove_suffix(1);
                auto n = ParseNumber(v);
                if (!n || *n <= 0) return false;
                // A percentage refers to the base size, not to an enclosing size tag: with base
                // 40, 50% gives 20 even inside a size of 80.
                _size.push_back(percent ? _base.size * *n / 100.0f : *n);
                return true;
            }
        }
        return false;
    }

    // Returns true so that Apply can report the tag as consumed in the same statement.
    template <class T>
    static bool Push(std::vector<T>& v, T value) {
        v.push_back(value);
        return true;
    }
    // A closing tag with nothing open is dropped, as a player would not want to see it.
    template <class T>
    static bool Pop(std::vector<T>& v) {
        if (!v.empty()) v.pop_back();
        return true;
    }
    // Both cases share one stack, so a closing tag removes the latest entry of its own case, even
    // from beneath the other. Opening upper, then lower, then closing upper leaves lower in force.
    bool PopCase(TextCase which) {
        for (auto it = _case.rbegin(); it != _case.rend(); ++it) {
            if (*it == which) {
                // A reverse iterator's base points one element further on, so it is stepped once
                // to reach the element found.
                _case.erase(std::next(it).base());
                break;
            }
        }
        return true;
    }
    float CurrentSize() const { return _size.empty() ? _base.size : _size.back(); }

    TextStyle Current() const {
        TextStyle s = _base;
        if (!_colors.empty()) {
            Color c = _colors.back();
            // The base alpha multiplies the tag's alpha, so text faded through its base style
            // fades in its coloured parts too.
            s.color = {c.r, c.g, c.b, c.a * _base.color.a};
        }
        // Tags can only add bold or italic; a base style that has them keeps them after a closing
        // tag.
        if (!_bold.empty()) s.bold = true;
        if (!_italic.empty()) s.italic = true;
        if (!_case.empty()) s.textCase = _case.back();
        // Tag spacing is added to the base spacing, while a size tag replaces the base size.
        if (!_cspace.empty()) s.characterSpacing = _base.characterSpacing + _cspace.back();
        s.size = CurrentSize();
        return s;
    }

    // Text is stored already converted to its case, although the span's style still names that
    // case.
    void Append(std::string_view raw) {
        if (raw.empty()) return;
        TextStyle s = Current();
        std::string text = s.textCase == TextCase::Upper   ? RichText::ToUpper(raw)
                           : s.textCase == TextCase::Lower ? RichText::ToLower(raw)
                                                           : std::string(raw);
        // Neighbouring pieces of equal style are joined, so an unknown tag kept as text, or a pair
        // of tags around nothing, does not split a span.
        if (!_spans.empty() && _spans.back().style == s) {
            _spans.back().text += text;
        } else {
            _spans.push_back({std::move(text), s});
        }
    }

    TextStyle _base;
    std::vector<StyledSpan> _spans;
    std::vector<Color> _colors;
    // Every entry is true; only the depth counts, so nested bold tags need as many closing ones.
    std::vector<bool> _bold, _italic;
    std::vector<TextCase> _case;
    std::vector<float> _cspace, _size;
    bool _noparse = false;
};

}  // namespace

std::vector<StyledSpan> RichText::Parse(std::string_view text, const TextStyle& base, bool richText) {
    // With rich text off, brackets are ordinary characters, but the base style's case still
    // applies. Empty text gives no spans, as it does in Run.
    if (!richText) {
        TextStyle s = base;
        std::string t = s.textCase == TextCase::Upper ? ToUpper(text) : s.textCase == TextCase::Lower ? ToLower(text) : std::string(text);
        if (t.empty()) return {};
        return {StyledSpan{std::move(t), s}};
    }
    return Parser(base).Run(text);
}

// Case tags still change the letters and a break tag gives a newline, so this is the text as shown
// rather than the input with its tags cut out.
std::string RichText::PlainText(std::string_view text, bool richText) {
    std::string out;
    for (auto& s : Parse(text, TextStyle{}, richText)) out += s.text;
    return out;
}

std::string RichText::ToUpper(std::string_view utf8) { return MapCase(utf8, Upper); }
std::string RichText::ToLower(std::string_view utf8) { return MapCase(utf8, Lower); }

// Wraps each opening bracket in its own noparse pair, so a name containing tags is shown letter
// for letter. A closing bracket needs nothing, since a tag can only start at an opening one. The
// result has to be parsed with rich text on, or the wrappers themselves are shown.
std::string EscapeRichText(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out += c;
    }
    return out;
}

// Drops anything between a pair of brackets, known tag or not, and also lone brackets, so the
// result contains neither kind. The text after an unclosed bracket is kept.
std::string StripRichText(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') {
            auto close = name.find('>', i + 1);
            auto nextOpen = name.find('<', i + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                // The loop's increment then steps past the closing bracket.
                i = close;
            }
            continue;
        }
        if (c == '>') continue;
        out += c;
    }
    return out;
}

}  // namespace ui
