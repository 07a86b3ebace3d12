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
// Writes the desktop icon at 16, 24, 32, 48, 64, 128 and 256 pixels as
// veilhop-N.png, and as veilhop.svg.
bool WriteIcons(const char* folder);

// The font's glyphs, also used by the message signs: whether texel (gx, gy)
// of the character's 5 x 9 ink box (capitals in rows 0 to 6) is set.
constexpr int GLYPH_INK_WIDTH = 5;
constexpr int GLYPH_INK_ROWS = 9;
bool GlyphInk(char c, int gx, int gy);
// Writes a line in the font's cells (6 x 10 from the top left at (x, y)),
// in the given colour, with their shade.
void DrawSmallText(int x, int y, const char* text, Rgba color);
