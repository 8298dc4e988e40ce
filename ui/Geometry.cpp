/*
 * Holds the shared output pixel size and parses hexadecimal colour text.
 */
#include "ui/Geometry.h"

namespace ui {

namespace {
float g_outputPixelSize = 1.0f;
}

float OutputPixelSize() { return g_outputPixelSize; }
void SetOutputPixelSize(float canvasUnits) {
    // NaN fails both comparisons, so it falls back to 1 just like zero, negative and huge sizes.
    g_outputPixelSize = canvasUnits > 0.0f && canvasUnits < 1e6f ? canvasUnits : 1.0f;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Color::FromHex(const char* text, std::size_t length, Color& out) {
    if (!text) return false;
    if (length > 0 && text[0] == '#') {
        ++text;
        --length;
    }
    if (length != 6 && length != 8) return false;
    // Alpha stays at 1 when only six digits are given.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < length / 2; ++i) {
        int hi = HexDigit(text[i * 2]), lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        // For example "80" is 8 * 16 + 0 = 128, or about 0.502.
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace ui
