#pragma once
// What a player reads on a frame, checked from the draw list and the labels' own layout (no
// pixels): a text key shown in place of its text, a character the font has no glyph for (a
// tab, a control character: drawn as a box), a word broken between its letters over two lines,
// and a line of text running out of its label's box.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Enums.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlPlatform.h"
#include "ui/DrawList.h"
#include "ui/RichText.h"
#include "ui/Text.h"

namespace drawn_text {

inline std::string PathOf(const engine::GameObject* go) {
    if (!go) return "?";
    std::string path = go->name();
    for (const engine::GameObject* p = go->parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The code points of a UTF-8 string; a malformed byte answers U+FFFD.
inline std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? b : b & (0xFF >> (n + 1));
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = ok && (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? n : 1;
    }
    return out;
}

// A letter or digit of a word (any script); punctuation, dashes and spaces are not.
inline bool WordChar(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c >= 0x2000 && c <= 0x206F) return false;  // dashes, quotes, ellipsis
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

// "nav_title", "HOME_STATE": the shape of a key, never of a sentence or a name.
inline bool LooksLikeKey(std::string_view t) {
    if (t.size() < 3 || t.find('_') == std::string_view::npos) return false;
    bool lower = false, upper = false;
    for (char c : t) {
        if (c >= 'a' && c <= 'z') lower = true;
        else if (c >= 'A' && c <= 'Z') upper = true;
        else if (!(c >= '0' && c <= '9') && c != '_') return false;
    }
    return t.front() != '_' && t.back() != '_' && (lower || upper);
}

class Checker {
public:
    // Reads every language document's keys, and the fonts the window draws with.
    Checker() : _fonts(platform::SharedFonts()) {
        for (int l = 0; l < EnumNames<Enums::Lang>::count; ++l) {
            const auto lang = static_cast<Enums::Lang>(l);
            auto doc = engine::Resources::LoadJson(LanguageDocumentPath(lang));
            if (!doc || !doc->is_object()) continue;
            for (auto section = doc->begin(); section != doc->end(); ++section) {
                if (!section->is_object()) continue;
                for (auto it = section->begin(); it != section->end(); ++it)
                    if (it->is_string()) _texts[lang][it.key()].insert(it->get<std::string>());
            }
        }
    }

    bool fontsAvailable() const { return _fonts && _fonts->available(); }

    // The faults of one frame, each "<lang> <kind>: "<text>" at <path>".
    std::vector<std::string> Faults(const ui::DrawList& list, Enums::Lang lang) {
        std::vector<std::string> out;
        const std::string name(EnumName(lang));
        for (const ui::DrawCommand& cmd : list.commands) {
            if (cmd.kind != ui::DrawCommand::Kind::Text || cmd.lines.empty()) continue;
            const ui::Text* label = cmd.source ? cmd.source->GetComponent<ui::Text>() : nullptr;
            std::string drawn;
            for (const ui::TextLine& line : cmd.lines) {
                if (!drawn.empty()) drawn += '\n';
                for (const ui::TextRun& run : line.runs) drawn += run.text;
            }
            auto report = [&](const std::string& kind, const std::string& detail = {}) {
                out.push_back(name + " " + kind + ": \"" + drawn + "\" at " + PathOf(cmd.source) + detail);
            };
            if (const char* why = RawKey(label, drawn, lang)) report("raw key", why);
            if (const std::string glyph = MissingGlyph(cmd); !glyph.empty()) report("missing glyph", " (" + glyph + ")");
            if (label && BrokenWord(*label, cmd)) report("word broken over lines");
            if (const std::string where = OutsideBox(cmd); !where.empty()) report("text outside its box", where);
        }
        return out;
    }

private:
    // A label showing a key: its text is a key of the language's documents whose text is
    // another, or has the shape of a key.
    const char* RawKey(const ui::Text* label, const std::string& drawn, Enums::Lang lang) const {
        std::string raw = label ? ui::RichText::PlainText(label->text) : drawn;
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\n')) raw.pop_back();
        if (LooksLikeKey(raw) || LooksLikeKey(drawn)) return " (the shape of a key)";
        auto doc = _texts.find(lang);
        if (doc == _texts.end() || raw.find(' ') != std::string::npos) return nullptr;
        auto it = doc->second.find(raw);
        if (it == doc->second.end() || it->second.count(raw)) return nullptr;
        return " (a key of the language document)";
    }

    std::string MissingGlyph(const ui::DrawCommand& cmd) {
        for (const ui::TextLine& line : cmd.lines)
            for (const ui::TextRun& run : line.runs)
                for (char32_t cp : CodePoints(run.text)) {
                    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFFFD;
                    if (!control && (cp == ' ' || !fontsAvailable() || Draws(run, cp))) continue;
                    char hex[16];
                    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
                    return hex;
                }
        return {};
    }

    bool Draws(const ui::TextRun& run, char32_t cp) {
        const auto key = std::make_tuple(run.font, run.bold, run.italic, cp);
        auto it = _drawn.find(key);
        if (it == _drawn.end()) it = _drawn.emplace(key, _fonts->Draws(run.font, run.bold, run.italic, cp)).first;
        return it->second;
    }

    // Two lines that meet inside a word: the label's text has no space or break between them,
    // and a letter on each side.
    static bool BrokenWord(const ui::Text& label, const ui::DrawCommand& cmd) {
        const std::string plain = label.PlainText();
        std::size_t pos = 0;
        char32_t before = 0;  // the last character of the line above (0: none or a space)
        for (const ui::TextLine& line : cmd.lines) {
            std::string t;
            for (const ui::TextRun& run : line.runs) t += run.text;
            if (t.empty()) {
                before = 0;
                continue;
            }
            const std::size_t found = plain.find(t, pos);
            if (found == std::string::npos) return false;  // not the label's own text
            const bool joined = found == pos;
            const std::vector<char32_t> cps = CodePoints(t);
            if (joined && before && WordChar(before) && WordChar(cps.front())) return true;
            before = cps.back();
            pos = found + t.size();
        }
        return false;
    }

    // A line wider than its label's box or standing out of it above or below (a line's box is
    // taller than its letters: a fifth of it may stand out).
    static std::string OutsideBox(const ui::DrawCommand& cmd) {
        if (std::fabs(cmd.rotation) > 0.01f) return {};
        const ui::Rect& r = cmd.rect;
        for (const ui::TextLine& line : cmd.lines) {
            if (line.runs.empty()) continue;
            const float left = line.runs.front().position.x, right = left + line.width;
            const float slack = 0.2f * line.height;
            if (left < r.x - 1.0f || right > r.xMax() + 1.0f || line.y < r.y - slack ||
                line.y + line.height > r.yMax() + slack) {
                char where[160];
                std::snprintf(where, sizeof where, " (line %.0f..%.0f x %.0f..%.0f, box %.0f..%.0f x %.0f..%.0f)", left,
                              right, line.y, line.y + line.height, r.x, r.xMax(), r.y, r.yMax());
                return where;
            }
        }
        return {};
    }

    std::shared_ptr<platform::FontLibrary> _fonts;
    std::map<Enums::Lang, std::map<std::string, std::set<std::string>>> _texts;  // key -> its texts
    std::map<std::tuple<std::string, bool, bool, char32_t>, bool> _drawn;
};

}  // namespace drawn_text
