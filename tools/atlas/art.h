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

// The font's glyphs, also used by the message signs: 8 rows of 4
// characters, '#' set, rows separated by one character.
const char* GlyphRows(char c);
// Writes a line in the font's cells (6 x 10 from the top left at (x, y)),
// in the given colour, with their outline.
void DrawSmallText(int x, int y, const char* text, Rgba color);
