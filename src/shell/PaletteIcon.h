#pragma once

#include <QImage>

struct ControlKind;

// The palette button's picture of a kind: a prototype of the kind drawn by
// its own drawing code at its default size, then scaled into a square image
// of kPaletteIconSize with a transparent background. Very long or very tall kinds (scroll bars, menu
// bars, lines) keep their start, where their picture says most, instead of
// shrinking to a hairline; where that cut would show the kind's words in
// part ("Chec"), they are left out, unless the kind is nothing but words.
QImage RenderPaletteIcon(const ControlKind& kind);

// The side of a palette button, and of the picture inside its frame, in pixels.
constexpr int kPaletteButtonSize = 32;
constexpr int kPaletteIconSize = 28;
