#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ui/Geometry.h"

namespace ui {

enum class TextCase { Normal, Upper, Lower };

// The style a piece of text is drawn in.
struct TextStyle {
    Color color;
    bool bold = false;
    bool italic = false;
    TextCase textCase = TextCase::Normal;
    float characterSpacing = 0.0f;
    float size = 36.0f;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style, tags removed and case already applied. May hold '\n'.
struct StyledSpan {
    std::string text;
    TextStyle style;
};

// The markup labels understand: <color=#rrggbb> (or #rrggbbaa, or a plain colour name), <b>,
// <i>, <uppercase> (also <allcaps>, <smallcaps>), <lowercase>, <cspace=N> (pixels; "Nem" is
// N font sizes), <size=N> (pixels or "N%"), <br>, and <noparse>...</noparse> for literal text.
// Tags nest and close with </name>; an unknown or malformed tag stays as literal text.
class RichText {
public:
    // With `richText` off the whole text is one literal span in the base style.
    static std::vector<StyledSpan> Parse(std::string_view text, const TextStyle& base, bool richText = true);
    // The text with its tags removed (what a player reads), case applied.
    static std::string PlainText(std::string_view text, bool richText = true);

    static std::string ToUpper(std::string_view utf8);
    static std::string ToLower(std::string_view utf8);
};

// Makes a name from outside (typed by a player, read from the cloud) safe to put into or
// beside rich-text tags: every '<' becomes a literal one, so the name can neither style nor
// break the label, while "<uppercase>" + EscapeRichText(name) + "</uppercase>" still works.
std::string EscapeRichText(std::string_view name);
// Removes every tag and stray '<' or '>' from a name (for plain places such as a title bar).
std::string StripRichText(std::string_view name);

}  // namespace ui
