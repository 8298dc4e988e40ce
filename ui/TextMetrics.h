#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

// Measures glyph runs. The platform provides one over its font renderer; tests and machines
// without a font use the fallback. All values are reference-canvas pixels.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Advance width of a UTF-8 run (no character spacing: the layout adds it).
    virtual float Width(std::string_view utf8, const std::string& font, float size, bool bold) const = 0;
    // Height of one line at this font and size.
    virtual float LineHeight(const std::string& font, float size, bool bold) const = 0;
};

// Deterministic: every code point is half the font size wide (bold 0.55), a line 1.2 sizes.
class FallbackTextMeasurer : public ITextMeasurer {
public:
    float Width(std::string_view utf8, const std::string& font, float size, bool bold) const override;
    float LineHeight(const std::string& font, float size, bool bold) const override;
};

// The measurer used by every label; null restores the fallback.
void SetTextMeasurer(std::shared_ptr<const ITextMeasurer> measurer);
const ITextMeasurer& GetTextMeasurer();
// Changes whenever the measurer is replaced (labels drop their cached layouts then).
std::uint64_t TextMeasurerGeneration();

// Code points in a UTF-8 string (a malformed byte counts as one).
std::size_t Utf8Length(std::string_view utf8);

}  // namespace ui
