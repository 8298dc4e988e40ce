/*
 * Estimates text size from the code point count and holds the one measurer shared by the program;
 * each replacement raises a generation number, by which cached layouts can tell they are stale.
 */
#include "ui/TextMetrics.h"

namespace ui {

std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx, so counting the rest counts code points: C3 A9
    // counts one.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

float FallbackTextMeasurer::Width(std::string_view utf8, const std::string&, float size, bool bold) const {
    return static_cast<float>(Utf8Length(utf8)) * size * (bold ? 0.55f : 0.5f);
}

float FallbackTextMeasurer::LineHeight(const std::string&, float size, bool) const { return size * 1.2f; }

static std::shared_ptr<const ITextMeasurer>& Current() {
    static std::shared_ptr<const ITextMeasurer> m = std::make_shared<FallbackTextMeasurer>();
    return m;
}

static std::uint64_t g_generation = 1;

void SetTextMeasurer(std::shared_ptr<const ITextMeasurer> measurer) {
    Current() = measurer ? std::move(measurer) : std::make_shared<FallbackTextMeasurer>();
    ++g_generation;
}

std::uint64_t TextMeasurerGeneration() { return g_generation; }

const ITextMeasurer& GetTextMeasurer() { return *Current(); }

}  // namespace ui
