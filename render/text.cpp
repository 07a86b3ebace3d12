#include "render/text.h"

#include <cstring>

#include "render/atlas_layout.h"
#include "render/sprites.h"

const char font_alphabet[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
static_assert(sizeof font_alphabet == GLYPH_COUNT + 1, "every character of the alphabet has a glyph");

void DrawText(const char* text, int x, int y, int align, const ColorTransform& ct) {
    // Every byte counts for the alignment, drawable or not.
    const int length = int(std::strlen(text));
    int pen = x;
    if (align == TEXT_ALIGN_RIGHT)
        pen = x - GLYPH_WIDTH * length;
    else if (align == TEXT_ALIGN_CENTER)
        pen = x - GLYPH_WIDTH / 2 * length;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        // The alphabet runs in code order, so the glyph index is the offset
        // from its first character.
        const unsigned index = unsigned(*c) - unsigned(font_alphabet[0]);
        if (index >= sizeof font_alphabet - 1) continue;
        DrawAtlasSpriteTinted(float(pen), float(y), float(GLYPH_WIDTH), float(GLYPH_HEIGHT), GlyphCell(int(index)), ct);
        pen += GLYPH_WIDTH;
    }
}

void DrawTextLines(const char* const* lines, int count, int x, int y, int align, const ColorTransform& ct) {
    for (int i = 0; i < count; ++i) DrawText(lines[i], x, y + GLYPH_HEIGHT * i, align, ct);
}
