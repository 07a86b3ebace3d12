// Large lettering: the title logo naming the game and the closing picture
// that says the story has ended.
#include <cmath>
#include <cstring>

#include "tools/atlas/art.h"

// Letters of 8 x 12 cells with two-texel strokes, painted enlarged.
struct BigLetter {
    char c;
    // Row strings are read by cell index without a length check, so each must hold at least as
    // many characters as LetterWidth gives for its letter. Only '#' counts as ink.
    const char* rows[12];
};

// The narrow 'I' is still stored eight cells wide, but only its first six columns are read. A
// character with no entry here, such as the space, paints nothing yet still takes up its
// LetterWidth.
static const BigLetter LETTERS[] = {
    {'V',
     {"##....##", "##....##", "##....##", "##....##", "##....##", ".##..##.", ".##..##.", ".##..##.", "..####..",
      "..####..", "...##...", "...##..."}},
    {'E',
     {"########", "########", "##......", "##......", "##......", "######..", "######..", "##......", "##......",
      "##......", "########", "########"}},
    {'I',
     {"######..", "######..", "..##....", "..##....", "..##....", "..##....", "..##....", "..##....", "..##....",
      "..##....", "######..", "######.."}},
    {'L',
     {"##......", "##......", "##......", "##......", "##......", "##......", "##......", "##......", "##......",
      "##......", "########", "########"}},
    {'H',
     {"##....##", "##....##", "##....##", "##....##", "##....##", "########", "########", "##....##", "##....##",
      "##....##", "##....##", "##....##"}},
    {'O',
     {".######.", "########", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##",
      "##....##", "########", ".######."}},
    {'P',
     {"#######.", "########", "##....##", "##....##", "##....##", "########", "#######.", "##......", "##......",
      "##......", "##......", "##......"}},
    {'T',
     {"########", "########", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...",
      "...##...", "...##...", "...##..."}},
    {'N',
     {"##....##", "###...##", "####..##", "####..##", "##.##.##", "##.##.##", "##..####", "##..####", "##...###",
      "##....##", "##....##", "##....##"}},
    {'D',
     {"######..", "#######.", "##...###", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##",
      "##...###", "#######.", "######.."}},
};

static const BigLetter* Find(char c) {
    for (const BigLetter& l : LETTERS)
        if (l.c == c) return &l;
    return nullptr;
}

// Widths are in cells, before scaling. None may exceed 8, the length of the rows above.
static int LetterWidth(char c) { return c == 'I' ? 6 : c == ' ' ? 4 : 8; }

// The gap is in texels and is not scaled, and none follows the last letter. "VEILHOP" at scale 4
// and gap 4 gives 6 * 32 + 24 + 6 * 4 = 240 texels.
static int WordWidth(const char* text, int scale, int gap) {
    int w = 0;
    for (int i = 0; text[i]; i++) w += LetterWidth(text[i]) * scale + (text[i + 1] ? gap : 0);
    return w;
}

// Paints a word: a drop shadow, a dark outline, then a vertical gradient
// fill with a light top edge on each stroke.
static void PaintWord(int x0, int y0, const char* text, int scale, int gap, Rgba top, Rgba bottom, Rgba outline,
                      Rgba shadow) {
    int h = 12 * scale;
    // Tells whether an atlas texel lies on a stroke, by walking the letters with the same advance
    // as WordWidth; the two must agree or the loops below would cut the word short. The range test
    // comes before the divisions, so the passes may probe outside the word: gaps, spaces and
    // outside texels all give false.
    auto filled = [&](int px, int py) {
        int x = x0;
        for (int i = 0; text[i]; i++) {
            const BigLetter* l = Find(text[i]);
            int w = LetterWidth(text[i]) * scale;
            if (l && px >= x && px < x + w && py >= y0 && py < y0 + h)
                return l->rows[(py - y0) / scale][(px - x) / scale] == '#';
            x += w + gap;
        }
        return false;
    };
    int w = WordWidth(text, scale, gap);
    // The shadow is the word's shape moved three texels right and down. It goes first so that the
    // outline and fill cover it where they overlap.
    for (int y = y0 - 3; y < y0 + h + 4; y++)
        for (int x = x0 - 3; x < x0 + w + 4; x++)
            if (filled(x - 3, y - 3)) Blend(x, y, shadow);
    for (int y = y0 - 2; y < y0 + h + 2; y++)
        for (int x = x0 - 2; x < x0 + w + 2; x++) {
            if (filled(x, y)) continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; dy++)
                for (int dx = -2; dx <= 2 && !near; dx++)
                    if (dx * dx + dy * dy <= 5 && filled(x + dx, y + dy)) near = true;
            if (near) Put(x, y, outline);
        }
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            if (!filled(x, y)) continue;
            // bands of the gradient every two texels keep it crisp
            float t = static_cast<float>((y - y0) / 2 * 2) / (h - 1);
            Rgba c = Mix(top, bottom, t);
            // The top and left edges are tested first, so a texel that also lies on a bottom or
            // right edge turns light, not dark.
            if (!filled(x, y - 1) || !filled(x - 1, y))
                c = Mix(c, {255, 255, 255, 255}, 0.55f);
            else if (!filled(x, y + 1) || !filled(x + 1, y))
                c = Mix(c, outline, 0.35f);
            Put(x, y, c);
        }
}

static void Sparkle(int x, int y, Rgba c, int arm) {
    Put(x, y, {255, 255, 255, 255});
    for (int i = 1; i <= arm; i++) {
        // The arms fade outwards but never vanish: with arm 3 the alphas are 205, 155 and 105.
        Rgba s = WithAlpha(c, 255 - i * 200 / (arm + 1));
        Put(x + i, y, s);
        Put(x - i, y, s);
        Put(x, y + i, s);
        Put(x, y - i, s);
    }
}

// Painted from back to front: the veil, the word, the rule with its ring, then the sparkles. The
// offsets assume a 256 x 128 area.
void DrawLogo() {
    const int X0 = TITLE_LOGO.x, Y0 = TITLE_LOGO.y, SCALE = 4, GAP = 4;
    // a drifting veil behind the letters
    for (int x = 0; x < 256; x++) {
        // The two waves keep the centre line between rows 44 and 72. With a reach of 22 on either
        // side, the veil stays inside the 128 rows.
        float mid = 58 + 10 * std::sin(x * 0.045f) + 4 * std::sin(x * 0.13f);
        // Half a sine wave across the width, so the veil fades out at both ends.
        float fade = std::sin(3.14159f * x / 255);
        for (int y = 0; y < 128; y++) {
            float d = std::fabs(y - mid) / 22;
            if (d < 1) {
                // The alpha is cut down to a multiple of ten, giving visible steps in place of a
                // smooth fade. At full fade and d = 0.5, 27.5 becomes 27 and then 20.
                int a = static_cast<int>(fade * 110 * (1 - d) * (1 - d)) / 10 * 10;
                Blend(X0 + x, Y0 + y, WithAlpha({150, 110, 230, 255}, a));
            }
        }
    }
    const char* title = "VEILHOP";
    int w = WordWidth(title, SCALE, GAP);
    // At 240 texels wide the word starts at column 8 and fills rows 22 to 69. Its shadow reaches
    // row 72, clear of the rule at row 81.
    PaintWord(X0 + (256 - w) / 2, Y0 + 22, title, SCALE, GAP, {255, 240, 180, 255}, {226, 104, 60, 255},
              {30, 16, 42, 255}, {20, 10, 40, 150});
    // a rule with a small ring in the middle
    for (int x = 48; x < 208; x++) {
        // Leaves out columns 121 to 135. The ring spans 122 to 134, so one column on each side
        // separates it from the rule.
        if (x > 120 && x < 136) continue;
        Put(X0 + x, Y0 + 82, {30, 16, 42, 255});
        Put(X0 + x, Y0 + 81, {240, 196, 120, 255});
    }
    for (int y = -6; y <= 6; y++)
        for (int x = -6; x <= 6; x++) {
            // Distances are compared squared: 12 to 36 is the band, with 12 to 16 and 30 to 36 as
            // its dark edges and gold between.
            int d = x * x + y * y;
            if (d <= 36 && d >= 12)
                Put(X0 + 128 + x, Y0 + 81 + y, d >= 30 || d <= 16 ? Rgba{30, 16, 42, 255} : Rgba{240, 196, 90, 255});
        }
    // The sparkles come last because their centres lie on strokes of the V, the P and the O.
    Sparkle(X0 + 38, Y0 + 30, {255, 230, 170, 255}, 3);
    Sparkle(X0 + 218, Y0 + 62, {255, 230, 170, 255}, 2);
    Sparkle(X0 + 200, Y0 + 22, {200, 180, 255, 255}, 2);
}

// "THE END" over a small night scene: the traveller on a hill under the
// moon, the ring glinting beside them, all in a framed panel.
void DrawClosingPicture() {
    const int X0 = CLOSING_PICTURE.x, Y0 = CLOSING_PICTURE.y;
    const Rgba edge = {22, 18, 30, 255}, rim = {214, 204, 168, 255};
    for (int y = 0; y < 128; y++)
        for (int x = 0; x < 256; x++) {
            // Distance into a corner zone, zero along the straight sides. Texels beyond radius 6
            // are skipped and keep what the atlas held, which rounds the panel.
            int cx = x < 6 ? 6 - x : x > 249 ? x - 249 : 0, cy = y < 6 ? 6 - y : y > 121 ? y - 121 : 0;
            int corner = cx * cx + cy * cy;
            if (corner > 36) continue;
            // The sky changes colour every six rows, so it shows as flat bands.
            Rgba sky = Mix({10, 12, 32, 255}, {120, 70, 110, 255}, (y / 6 * 6) / 127.0f);
            bool border = corner > 25 || x == 0 || y == 0 || x == 255 || y == 127;
            bool inner = !border && (corner > 16 || x <= 2 || y <= 2 || x >= 253 || y >= 125);
            Put(X0 + x, Y0 + y, border ? edge : inner ? rim : sky);
        }
    // The second argument differs so that a star's column and row come from separate hashes.
    for (int i = 0; i < 40; i++) {
        int x = 8 + static_cast<int>(Hash(i, 1, 40) * 240), y = 6 + static_cast<int>(Hash(i, 2, 40) * 50);
        Put(X0 + x, Y0 + y, {210, 210, 255, 255});
    }
    // the moon
    for (int y = -9; y <= 9; y++)
        for (int x = -9; x <= 9; x++)
            if (x * x + y * y <= 81)
                Put(X0 + 206 + x, Y0 + 78 + y, (x + y > 6) ? Rgba{214, 190, 170, 255} : Rgba{246, 236, 206, 255});
    // a hill, and a nearer ground line
    for (int x = 3; x < 253; x++) {
        // A bell curve centred on column 96: the crest is at row 90, column 136 gives 104 - 5 =
        // 99, and far from the centre the ground is flat at row 104.
        int hill = 104 - static_cast<int>(14 * std::exp(-std::pow((x - 96) / 40.0f, 2)));
        for (int y = hill; y < 125; y++)
            Put(X0 + x, Y0 + y, y == hill ? Rgba{70, 54, 100, 255} : Rgba{34, 30, 58, 255});
    }
    // the traveller's silhouette with a red scarf, and the ring
    static const char* const FIGURE[] = {
        "..kkk..", ".kkkkk.", ".kkkkk.", "..kkk..", ".rrrrrr", "kkkkk.r", "kkkkk..",
        "kkkkk..", "kkkkkk.", "kkkkkk.", ".kk.kk.", ".kk.kk.", ".kk.kk.", "kkk.kkk",
    };
    static const PaletteKey FIGURE_KEYS[] = {{'k', {16, 12, 26, 255}}, {'r', {208, 58, 52, 255}}};
    // Fourteen rows from row 77 put the feet on row 90, the hill's crest; moving the hill or
    // changing the figure's height means changing this offset too. The row and key counts are
    // passed by hand and must match the arrays.
    DrawRows(X0 + 92, Y0 + 77, FIGURE, 14, MakePalette(FIGURE_KEYS, 2));
    Sparkle(X0 + 106, Y0 + 86, {255, 220, 120, 255}, 2);
    const char* words = "THE END";
    int w = WordWidth(words, 2, 4);
    // The words are 128 texels wide, so they start at column 64. They are painted last, over any
    // stars behind them.
    PaintWord(X0 + (256 - w) / 2, Y0 + 18, words, 2, 4, {255, 240, 180, 255}, {226, 104, 60, 255}, {30, 16, 42, 255},
              {0, 0, 0, 120});
}
