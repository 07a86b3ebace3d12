#pragma once
#include "tools/atlas/canvas.h"

// Each function paints one group of atlas rectangles at their fixed places.
void DrawFont();
void DrawTiles();
void DrawBorderOverlays();
void DrawAnimatedTile();
void DrawPlayerFrames();
void DrawPursuer();
void DrawGlowAndAura();
void DrawItems();
void DrawMessages();
void DrawSkies();
void DrawLogo();
void DrawClosingPicture();

// Shared by the pictures that write words (logo, closing picture, signs).
constexpr Rgba FONT_LIGHT = {244, 240, 226, 255};
constexpr Rgba FONT_SHADOW = {18, 16, 30, 255};
// One glyph of the font: 9 rows of 5 characters, '#' set.
const char* GlyphRows(char c);
void DrawSmallText(int x, int y, const char* text, Rgba color);
