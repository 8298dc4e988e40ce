#pragma once
#include <memory>
#include <string>

#include "platform/sdl/FontLibrary.h"
#include "ui/TextMetrics.h"

namespace platform {

// Measures runs with the real fonts at their reference-canvas size, so the layout is the same
// whatever the window size. Without fonts it answers like the UI's fallback measurer.
class SdlTextMeasurer : public ui::ITextMeasurer {
public:
    explicit SdlTextMeasurer(std::shared_ptr<FontLibrary> fonts);

    float Width(std::string_view utf8, const std::string& font, float size, bool bold) const override;
    float LineHeight(const std::string& font, float size, bool bold) const override;

private:
    std::shared_ptr<FontLibrary> _fonts;
    ui::FallbackTextMeasurer _fallback;
    mutable std::string _buffer;  // main thread only, as every label
};

}  // namespace platform
