#pragma once
#include "ui/Geometry.h"

// The one look of every screen: one palette, one set of type sizes, one set of measures on the
// 1080 x 1920 canvas. Screens name these; none writes a colour or a size of its own.
namespace screens::style {

// Palette.
inline constexpr ui::Color Backdrop{0.09f, 0.10f, 0.14f, 1.0f};   // behind every screen
inline constexpr ui::Color Surface{0.16f, 0.18f, 0.24f, 1.0f};    // cards, rows, bars
inline constexpr ui::Color Raised{0.23f, 0.26f, 0.34f, 1.0f};     // a card on a card
inline constexpr ui::Color Accent{0.93f, 0.62f, 0.16f, 1.0f};     // the game's orange
inline constexpr ui::Color Muted{0.32f, 0.35f, 0.44f, 1.0f};      // quiet buttons, switch tracks
inline constexpr ui::Color Danger{0.78f, 0.24f, 0.22f, 1.0f};
inline constexpr ui::Color Success{0.18f, 0.62f, 0.32f, 1.0f};
inline constexpr ui::Color Text{0.95f, 0.95f, 0.97f, 1.0f};
inline constexpr ui::Color TextDim{0.72f, 0.74f, 0.80f, 1.0f};
inline constexpr ui::Color TextOnLight{0.08f, 0.08f, 0.10f, 1.0f};
inline constexpr ui::Color Scrim{0.0f, 0.0f, 0.0f, 0.72f};        // behind a dialog
inline constexpr ui::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};

// Type sizes, in canvas pixels. A label shrinks to MinScale of its size before it wraps no more.
namespace type {
inline constexpr float Display = 150.0f;
inline constexpr float Title = 76.0f;
inline constexpr float Heading = 56.0f;
inline constexpr float Body = 44.0f;
inline constexpr float Label = 40.0f;
inline constexpr float Caption = 36.0f;
inline constexpr float Small = 30.0f;
inline constexpr float MinScale = 0.55f;
// No label shrinks below this (about 13 pixels in the default window): a text that cannot fit
// at it must wrap, or its box must grow.
inline constexpr float Readable = 26.0f;
// The smallest a label of this size may shrink to.
inline constexpr float MinimumFor(float size) {
    const float scaled = size * MinScale;
    const float floor = size < Readable ? size : Readable;
    return scaled > floor ? scaled : floor;
}
}  // namespace type

// Measures.
inline constexpr float Margin = 60.0f;        // screen edge to content
inline constexpr float Gap = 24.0f;           // between neighbours
inline constexpr float Padding = 36.0f;       // inside a card
inline constexpr float RowHeight = 104.0f;
inline constexpr float ButtonHeight = 120.0f;
inline constexpr float TitleHeight = 130.0f;
inline constexpr float TopBarHeight = 140.0f;
inline constexpr float TabBarHeight = 180.0f;
inline constexpr float DialogWidth = 900.0f;

}  // namespace screens::style
