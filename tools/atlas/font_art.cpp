// The 6 x 10 font: glyphs of 4 x 7 with a descender row, inside a dark
// outline that runs all round them within the cell.
#include "tools/atlas/art.h"

// Light glyphs, as text is drawn tinted; the outline stays dark.
static const Rgba FONT_LIGHT = {244, 240, 226, 255};
static const Rgba FONT_SHADOW = {18, 16, 30, 255};

// Rows 1 to 8 of each cell, space to tilde, in columns 1 to 4: capitals
// in rows 1 to 7, descenders in row 8, groups of four separated by blanks.
static const char* const GLYPHS[95] = {
    ".... .... .... .... .... .... .... ....",  // space
    ".#.. .#.. .#.. .#.. .#.. .... .#.. ....",  // !
    "#.#. #.#. .... .... .... .... .... ....",  // "
    ".#.# #### .#.# .#.# #### .#.# .... ....",  // #
    "..#. .### #.#. .##. ..## ###. ..#. ....",  // $
    "##.. ##.# ..#. .#.. #.## ..## .... ....",  // %
    ".#.. #.#. #.#. .#.. #.## #.#. .#.# ....",  // &
    ".#.. .#.. .... .... .... .... .... ....",  // '
    "..#. .#.. #... #... #... .#.. ..#. ....",  // (
    "#... .#.. ..#. ..#. ..#. .#.. #... ....",  // )
    ".... #.#. .#.. ###. .#.. #.#. .... ....",  // *
    ".... .#.. .#.. ###. .#.. .#.. .... ....",  // +
    ".... .... .... .... .... .... .#.. #...",  // ,
    ".... .... .... ###. .... .... .... ....",  // -
    ".... .... .... .... .... .... .#.. ....",  // .
    "...# ..#. ..#. .#.. .#.. #... #... ....",  // /
    ".##. #..# #.## #.## ##.# #..# .##. ....",  // 0
    ".#.. ##.. .#.. .#.. .#.. .#.. ###. ....",  // 1
    ".##. #..# ...# ..#. .#.. #... #### ....",  // 2
    "###. ...# ...# .##. ...# ...# ###. ....",  // 3
    "..#. .##. #.#. #.#. #### ..#. ..#. ....",  // 4
    "#### #... ###. ...# ...# #..# .##. ....",  // 5
    ".##. #... #... ###. #..# #..# .##. ....",  // 6
    "#### ...# ..#. ..#. .#.. .#.. .#.. ....",  // 7
    ".##. #..# #..# .##. #..# #..# .##. ....",  // 8
    ".##. #..# #..# .### ...# ...# .##. ....",  // 9
    ".... .... .#.. .... .... .#.. .... ....",  // :
    ".... .... .#.. .... .... .#.. .#.. #...",  // ;
    ".... ..#. .#.. #... .#.. ..#. .... ....",  // <
    ".... .... #### .... #### .... .... ....",  // =
    ".... #... .#.. ..#. .#.. #... .... ....",  // >
    ".##. #..# ...# ..#. .#.. .... .#.. ....",  // ?
    ".##. #..# #.## #.## #... .### .... ....",  // @
    ".##. #..# #..# #### #..# #..# #..# ....",  // A
    "###. #..# #..# ###. #..# #..# ###. ....",  // B
    ".##. #..# #... #... #... #..# .##. ....",  // C
    "###. #..# #..# #..# #..# #..# ###. ....",  // D
    "#### #... #... ###. #... #... #### ....",  // E
    "#### #... #... ###. #... #... #... ....",  // F
    ".##. #..# #... #.## #..# #..# .### ....",  // G
    "#..# #..# #..# #### #..# #..# #..# ....",  // H
    "###. .#.. .#.. .#.. .#.. .#.. ###. ....",  // I
    "..## ...# ...# ...# ...# #..# .##. ....",  // J
    "#..# #..# #.#. ##.. #.#. #..# #..# ....",  // K
    "#... #... #... #... #... #... #### ....",  // L
    "#..# #### #### #..# #..# #..# #..# ....",  // M
    "#..# ##.# ##.# #.## #.## #..# #..# ....",  // N
    ".##. #..# #..# #..# #..# #..# .##. ....",  // O
    "###. #..# #..# ###. #... #... #... ....",  // P
    ".##. #..# #..# #..# #..# #.#. .#.# ....",  // Q
    "###. #..# #..# ###. ##.. #.#. #..# ....",  // R
    ".### #... #... .##. ...# ...# ###. ....",  // S
    "###. .#.. .#.. .#.. .#.. .#.. .#.. ....",  // T
    "#..# #..# #..# #..# #..# #..# .##. ....",  // U
    "#..# #..# #..# #..# #..# .##. .##. ....",  // V
    "#..# #..# #..# #..# #### #### #..# ....",  // W
    "#..# #..# .##. .##. .##. #..# #..# ....",  // X
    "#.#. #.#. #.#. .#.. .#.. .#.. .#.. ....",  // Y
    "#### ...# ..#. .#.. #... #... #### ....",  // Z
    "###. #... #... #... #... #... ###. ....",  // [
    "#... #... .#.. .#.. ..#. ..#. ...# ....",  // backslash
    "###. ..#. ..#. ..#. ..#. ..#. ###. ....",  // ]
    ".#.. #.#. .... .... .... .... .... ....",  // ^
    ".... .... .... .... .... .... .... ####",  // _
    "#... .#.. .... .... .... .... .... ....",  // `
    ".... .... .##. ...# .### #..# .### ....",  // a
    "#... #... ###. #..# #..# #..# ###. ....",  // b
    ".... .... .### #... #... #... .### ....",  // c
    "...# ...# .### #..# #..# #..# .### ....",  // d
    ".... .... .##. #..# #### #... .### ....",  // e
    "..## .#.. .#.. ###. .#.. .#.. .#.. ....",  // f
    ".... .... .### #..# #..# .### ...# ###.",  // g
    "#... #... ###. #..# #..# #..# #..# ....",  // h
    ".#.. .... ##.. .#.. .#.. .#.. ###. ....",  // i
    "..#. .... .##. ..#. ..#. ..#. ..#. ##..",  // j
    "#... #... #..# #.#. ##.. #.#. #..# ....",  // k
    "##.. .#.. .#.. .#.. .#.. .#.. ..## ....",  // l
    ".... .... ##.# #.## #.## #..# #..# ....",  // m
    ".... .... ###. #..# #..# #..# #..# ....",  // n
    ".... .... .##. #..# #..# #..# .##. ....",  // o
    ".... .... ###. #..# #..# ###. #... #...",  // p
    ".... .... .### #..# #..# .### ...# ...#",  // q
    ".... .... #.## ##.. #... #... #... ....",  // r
    ".... .... .### #... .##. ...# ###. ....",  // s
    ".#.. .#.. ###. .#.. .#.. .#.# ..#. ....",  // t
    ".... .... #..# #..# #..# #..# .### ....",  // u
    ".... .... #..# #..# #..# .##. .##. ....",  // v
    ".... .... #..# #..# #.## #.## .#.# ....",  // w
    ".... .... #..# #..# .##. #..# #..# ....",  // x
    ".... .... #..# #..# #..# .### ...# ###.",  // y
    ".... .... #### ..#. .#.. #... #### ....",  // z
    "..#. .#.. .#.. #... .#.. .#.. ..#. ....",  // {
    ".#.. .#.. .#.. .#.. .#.. .#.. .#.. .#..",  // |
    "#... .#.. .#.. ..#. .#.. .#.. #... ....",  // }
    ".... .... .#.# #.#. .... .... .... ....",  // ~
};

const char* GlyphRows(char c) {
    int i = c - 32;
    return GLYPHS[i >= 0 && i < 95 ? i : 0];
}

static bool GlyphSet(const char* rows, int gx, int gy) {
    return gx >= 0 && gx < 4 && gy >= 0 && gy < 8 && rows[gy * 5 + gx] == '#';
}

// Whether the glyph's row (across) or column holds ink on both sides of a
// texel: then the texel lies between strokes.
static bool Between(const char* rows, int gx, int gy, bool across) {
    bool before = false, after = false;
    for (int i = 1; i < 8; i++) {
        before |= across ? GlyphSet(rows, gx - i, gy) : GlyphSet(rows, gx, gy - i);
        after |= across ? GlyphSet(rows, gx + i, gy) : GlyphSet(rows, gx, gy + i);
    }
    return before && after;
}

// Whether a texel next to the ink takes the outline. Between strokes (the
// counters of e, h, n) only the texel right of a stem or below a bar does,
// and gaps one texel wide stay clear: light letters keep an edge there, and
// letters tinted dark keep their gaps open instead of closing up into
// blocks.
static bool Outlined(const char* rows, int gx, int gy) {
    const bool across = Between(rows, gx, gy, true);
    if (!across && !Between(rows, gx, gy, false)) return true;
    if ((GlyphSet(rows, gx - 1, gy) && GlyphSet(rows, gx + 1, gy)) ||
        (GlyphSet(rows, gx, gy - 1) && GlyphSet(rows, gx, gy + 1)))
        return false;
    return GlyphSet(rows, gx - 1, gy) || (!across && GlyphSet(rows, gx, gy - 1));
}

// Draws one glyph with its outline into the 6 x 10 cell whose top left is
// (x, y). The ink keeps one texel clear on every side of the cell, so the
// outline closes round every glyph and light text reads over light and
// dark ground alike; in the gaps between strokes it only shades.
static void DrawGlyph(int x, int y, const char* rows, Rgba color) {
    for (int gy = -1; gy <= 8; gy++)
        for (int gx = -1; gx <= 4; gx++) {
            if (GlyphSet(rows, gx, gy)) {
                Put(x + 1 + gx, y + 1 + gy, color);
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) near |= GlyphSet(rows, gx + dx, gy + dy);
            if (near && Outlined(rows, gx, gy)) Put(x + 1 + gx, y + 1 + gy, FONT_SHADOW);
        }
}

void DrawSmallText(int x, int y, const char* text, Rgba color) {
    for (int i = 0; text[i]; i++) DrawGlyph(x + 6 * i, y, GlyphRows(text[i]), color);
}

void DrawFont() {
    for (int i = 0; i < GLYPH_COUNT; i++) DrawGlyph(GlyphCell(i).x, GlyphCell(i).y, GLYPHS[i], FONT_LIGHT);
}
