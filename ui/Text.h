#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/DrawList.h"
#include "ui/Graphic.h"
#include "ui/RectMath.h"
#include "ui/RichText.h"

namespace ui {

// A label. `text` is the raw string as set (tags included) and stays readable; what is drawn
// is parsed from it (unless richText is off), cased, wrapped to the rect and aligned.
// Labels do not take presses unless raycastTarget is set: they lie over buttons all the time.
class Text : public engine::Cloneable<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string font;          // "" = the default font
    float fontSize = 36.0f;
    bool bold = false;
    bool italic = false;
    TextCase textCase = TextCase::Normal;  // the upper-case style of the whole label
    float characterSpacing = 0.0f;         // extra pixels after each character
    float lineSpacing = 0.0f;              // extra pixels between lines
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    // Shrinks the font (down to fontSizeMin) until the text fits its rect.
    bool autoSize = false;
    float fontSizeMin = 10.0f;

    void SetText(std::string value) { text = std::move(value); }
    // What a player reads: tags removed, case applied.
    std::string PlainText() const;

    // One line of the local layout (own space, x from the left edge, y down from the top).
    struct LocalRun {
        std::string text;
        TextStyle style;
        float x = 0.0f;
        float width = 0.0f;
    };
    struct LocalLine {
        std::vector<LocalRun> runs;
        float top = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    struct LocalLayout {
        std::vector<LocalLine> lines;
        float height = 0.0f;
        float fontSize = 0.0f;  // after auto-sizing
    };
    // Lays the text out in a box of this width (<= 0 or wordWrap off: no wrapping).
    LocalLayout Layout(float width, float fontSizeOverride = 0.0f) const;

    // Widest line with no wrapping; height of the text wrapped to its current width.
    float preferredWidth() const;
    float preferredHeight() const;
    // Width of the widest non-empty line as laid out in its rect now.
    float GetRenderedWidth() const;

    // Laid-out lines for the draw list, in draw space.
    std::vector<TextLine> BuildLines(const Placement& placement, const Color& tint) const;

private:
    // Laying out is measuring every word: labels keep their last result until something that
    // changes it changes (the platform draws every frame).
    struct LayoutKey {
        std::string text, font;
        float fontSize = 0, sizeOverride = 0, width = 0, characterSpacing = 0, lineSpacing = 0;
        bool bold = false, italic = false, richText = true, wordWrap = true, autoSize = false;
        float fontSizeMin = 0;
        TextCase textCase = TextCase::Normal;
        Color color;
        std::uint64_t measurer = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey KeyFor(float width, float sizeOverride) const;
    LocalLayout Compute(float width, float sizeOverride) const;
    mutable std::optional<LayoutKey> _cachedKey;
    mutable LocalLayout _cached;
    struct AutoKey {
        LayoutKey layout;
        float height = 0, minSize = 0;
        bool operator==(const AutoKey&) const = default;
    };
    mutable std::optional<AutoKey> _autoKey;
    mutable float _autoSize = 0;
};

}  // namespace ui
