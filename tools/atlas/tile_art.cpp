// The 16 x 16 pictures of tile ids 1 to 33, once per plane: the same key
// rows painted with each plane's palette. Tiles that stand inside rooms or
// caves are painted over the backdrop they stand in, so no sky shows
// through them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/atlas/art.h"
#include "tools/atlas/plane_palettes.h"
#include "world/tiles.h"

using Rows = const char* const[16];

// Three small stones of different sizes lie in the layers, off the tile's
// edges and in tones close to the earth, so that the repeat does not show
// as a grid.
static Rows DIRT = {
    "DDDDDDDDDDDDDDDD", "DDDEDDDDDDDDDDDD", "DDDDDDDDDDjDDDDD", "DDDEODDDDDjDDDDD",
    "DDDOOdDDDDDjDDDE", "DDDDddDDDDDDDDDD", "dDDddDDDDDDDDDDd", "ddjddddDDdddddjd",
    "PPPPPPjPPPPPPPPP", "PPEPPPPjPPPPPPPP", "PPPPPPPPPPPEOPPP", "PPPPPPPPPEPOOdPP",
    "jPPPPPPPPPPPjjPj", "djjjPPPjjjjjjjdd", "DDDDDEdDDDDDDDDD", "DDDDDDDDEDDDDDDD",
};
// From row 7 down these rows follow DIRT's layers: the P layer fills rows 8 to 13 and D returns at
// 14 in both pictures. Moving a layer in one of them breaks the bands where the two tiles lie side
// by side.
static Rows GRASS = {
    "LLGLLLGLLLLGLLLG", "GGGGGLGGGGGGGLGG", "GGgGGGGGGgGGGGGG", "gGGGgGGGGGGgGGGg",
    "ggGgggGggGgggGgg", "DgDDDgDDDDgDDDgD", "dDDddDDDDDDDDDDd", "ddjddddDDdddddjd",
    "PPPPPPjPPPPPPPPP", "PPEPPPPPPPPPPPPP", "PPPPPPPPPPPPPPPP", "PPPPPPPPPEPPPPPP",
    "jPPPPPPPPPPPPPPj", "djjjPPPjjjjjjjdd", "DDDDDDDDDDDDDDDD", "DDDDDDDDEDDDDDDD",
};
static Rows TALL_GRASS = {
    "................", "................", "................", "................",
    "................", ".........L......", "...L.....G......", "...G....LG...L..",
    "..LG.....G..LG..", "..G..L..Gg..G...", ".LG..G..G.L.G.L.", ".G..LG.Gg.G.gLG.",
    "LG..Gg.G..GgG.G.", "Gg.GgG.gG.GgGgGL", "gGgGgGgGgGgGgGgG", "ggggGggggGggggGg",
};
// Two courses of blocks 8 texels wide. The joints are in columns 7 and 15 above, and in 3 and 11
// below. The block that starts at column 12 of the lower course ends at column 2 of the next tile,
// so the bond runs on when the tile repeats sideways.
static Rows WALL = {
    "XXXXXXXwXXXXXXXw", "XWWWWWWwXWWWXWWw", "XWWWWWWwXWWWWWWw", "XWWXWWWwXWWWWWWw",
    "XWWWWWWwXWWWWwWw", "XWWWWWWwXWWWWWWw", "XWWWWwWwXWWWWWWw", "wwwwwwwwwwwwwwww",
    "XXXwXXXXXXXwXXXX", "WWWwXWWWWWWwXWWW", "WXWwXWWWWWWwXWWW", "WWWwXWWWXWWwXWWW",
    "WWWwXWWWWWWwXWWX", "WWWwXWWWWWWwXWWW", "WWwwXWWWWWwwXWWW", "wwwwwwwwwwwwwwww",
};
// Also the backdrop of the room tiles in TILE_ART, so every texel holds a key and none is left
// open.
static Rows WALL_BACK = {
    "BBBbBBBBbBBBBbBB", "BBBbBBBBbBBBBbBB", "BBBbBBBBbBBBBbBB", "BBBbBBBBbBBBBbBB",
    "BbBbBBBBbBBbBbBB", "BBBbBBBBbBBBBbBB", "bbbbbbbbbbbbbbbb", "BBBBBBBBBBBBBBBB",
    "BBBbBBBBbBBBBbBB", "BBBbBBbBbBBBBbBB", "BBBbBBBBbBBBBbBB", "BBBbBBBBbBBBBbBB",
    "BBBbBBBBbBBBBbBb", "BBBbBBBBbBBBBbBB", "BBBbBBBBbBBBBbBB", "BBBbBBBBbBBBBbBB",
};
// The chain starts in row 0 so that it hangs from whatever is above. It runs down column 7, whose
// centre, 7.5, is where DrawTiles centres the lamp's halo.
static Rows CEILING_PROP = {
    ".......k........", ".......m........", ".......k........", ".......m........",
    "......kmk.......", ".....kmNmk......", "....kmmmmmk.....", "....kyYYYyk.....",
    "....kYYYYYk.....", "....kyYYYyk.....", "....kyyyyyk.....", "....kmmmmmk.....",
    ".....kmmmk......", "......kkk.......", "................", "................",
};
static Rows WINDOW = {
    "PPPPPPPPPPPPPPPo", "PyyyyyyyyyyyyyYo", "PyyyyyyyyyyyyYyo", "PyyyyyyyyyyyYyyo",
    "PyyyyyyyyyyYyyyo", "PyyyyyyyyyYyyyyo", "PyyYyyyyyyyyyyyo", "PyYyyyyyyyyyyyyo",
    "PYyyyyyyyyyyyyyo", "PyyyyyyyyyyyyyyY", "PyyyyyyyyyyyyyYo", "PyyyyyyyyyyyyYyo",
    "PyyyyyyyyyyyyyyO", "PyyyyyyyyyyyyyyO", "PyyyyyyyyyyyyyyO", "oooooooooooooooo",
};
static Rows DOOR_CLOSED = {
    "kPOOOoPOOOoPOOOk", "kPOOOoPOoOoPOOOk", "kNMMMMMMMMMMMMNk", "kmmmmmmmmmmmmmmk",
    "kPOOOoPOOOoPOoOk", "kPOoOoPOOOoPOOOk", "kPOOOoPOOOoPOOOk", "kPOOOoPOOOoPOOOk",
    "kPOOOoPOOoooPOOk", "kPOOOoPOOOoPOOOk", "kPOOOoPOOOoPOOOk", "kNMMMMMMMMMMMMNk",
    "kmmmmmmmmmmNNmmk", "kPOOOoPOOOoNNOOk", "kPOOOoPOOOoPOOOk", "kPOOOoPOOOoPOOOk",
};
// The open leaf is seen edge on in columns 0 to 3. Its metal bands stay in rows 2, 3, 11 and 12,
// as in DOOR_CLOSED, so they keep their height when one picture replaces the other. The doorway is
// filled with b and B keys here, which is why the tile needs no backdrop.
static Rows DOOR_OPEN = {
    "kPOkbbbbbbbbbbbk", "kPOkbbbbbbbbbbbk", "kNMkbbbbbbbbbbbk", "kmmkbbbbbbbbbbbk",
    "kPOkbbbbbbbbbbbk", "kPOkbbbbbbbbbbbk", "kPOkbbbbbbbbbbbk", "kPOkbbbbbbbbbbbk",
    "kPOkbbbbbbbbbbbk", "kPOkbbbbbbbbbbbk", "kPOkbbbbbbbbbbbk", "kNMkbbbbbbbbbbbk",
    "kmmkbbbbbbbbbbbk", "kPOkbbbbbbbbbbbk", "kPOkbbbbbbbbbbbk", "kPOkBBBBBBBBBBBk",
};
// Half of a pair: id 16 draws it as it stands, id 17 mirrored. The rows run to column 15 without a
// closing outline, since that is where the two halves meet; a k column there would show as a seam
// in the middle.
static Rows LANDING_LEFT = {
    "................", "................", "................", "................",
    "................", "................", "................", "................",
    "................", "................", "................", "...........k....",
    "....kkkkkkkkkkkk", "...kNNNNNNNNNNNN", "..kmxkxkxkxkxkxk", "..kmmmmmmmmmmmmm",
};
// Left half, mirrored for id 19 in the same way as LANDING_LEFT, so the pane in rows 5 to 9 also
// has to stay open on the right.
static Rows POD_LEFT = {
    "................", "................", ".........kkkkkkk", ".......kkNNMMMMM",
    "......kNNMMMMMMM", ".....kNMMMkkkkkk", ".....kNMMkcCCCCC", "....kNMMMkcCVVCC",
    "....kNMMMkcCCCCC", "....kMMMMMkkkkkk", "....kmMMMMMMMMMM", ".....kmmMMMMMMMM",
    "....kkkkmmmmmmmm", "...kmk..kkkkkkkk", "..kmk...........", ".kkkk...........",
};
static Rows ANIMATED_ICON = {
    "................", "................", "................", ".......V........",
    "......kCk.......", "......kCCk......", ".....kcCVk......", ".....kcCVk.kk...",
    "..kk.kcCCk.kCk..", "..kCkkcCCkkcVk..", "..kcCkcCCkkcCk..", "...kckcCCkcCk...",
    "..kssSkcCkSSSsk.", ".ksSSSSkkSSSSssk", "kssSSSSSSSSSsssk", "kkkkkkkkkkkkkkkk",
};
// The corners are filled with the u key of RUBBLE instead of dots, so the tile is opaque without a
// backdrop.
static Rows ROCK = {
    "uuuukkkkkkkuuuuu", "uukkSSSSSSskkuuu", "ukSSSSSSSSssskuu", "kSSSSSSSSsssssku",
    "kSSSSSSSsssmsssk", "kSSSSSSsssssssmk", "kSSSSSsssssssmmk", "ksSSSssssssssmmk",
    "kssssssssssssmmk", "ksssssssssssmmmk", "kssmsssssssmmmmk", "ukssssssssmmmmku",
    "ukmssssssmmmmmku", "uukmmmmmmmmmmkuu", "uuukkmmmmmmkkuuu", "uuuuukkkkkkuuuuu",
};
// The ring covers columns and rows 3 to 12, so its middle is at (8, 8), the centre of the halo
// that shines through its hole. Shift one and the other must follow.
static Rows RING = {
    "................", "................", "................", "......kkkk......",
    ".....kQAAak.....", "....kAakkaak....", "...kAak..kaak...", "...kAk....kak...",
    "...kAk....kak...", "...kAak..kaak...", "....kAakkaak....", ".....kaaaak.....",
    "......kkkk......", "................", "................", "................",
};
static Rows COLUMN = {
    "kXXXXXXXXXXXXXwk", "kWWWWWWWWWWWWWwk", "kwwwwwwwwwwwwwwk", ".kXXWXXWXXWXXwk.",
    ".kXWwXWwXWwXWwk.", ".kXWwXWwXWwXWwk.", ".kXWwXWwXWwXWwk.", ".kXWwXWwXWwXWwk.",
    ".kXWwXWwXWwXWwk.", ".kXWwXWwXWwXWwk.", ".kXWwXWwXWwXWwk.", ".kXWwXWwXWwXWwk.",
    ".kXWwXWwXWwXWwk.", "kXXXXXXXXXXXXXwk", "kWWWWWWWWWWWWWwk", "kwwwwwwwwwwwwwwk",
};
// The outer bevel has X at the top and left and w at the bottom and right. The inner frame swaps
// them, so the middle looks sunk under the same light.
static Rows BLOCK = {
    "kkkkkkkkkkkkkkkk", "kXXXXXXXXXXXXXWk", "kXWWWWWWWWWWWWwk", "kXWkkkkkkkkkkWwk",
    "kXWkwwwwwwwwXWwk", "kXWkwWWWWWWwXWwk", "kXWkwWXXXXWwXWwk", "kXWkwWXWWWWwXWwk",
    "kXWkwWXWWWWwXWwk", "kXWkwWWWWWWwXWwk", "kXWkwwwwwwwwXWwk", "kXWkXXXXXXXXXWwk",
    "kXWWWWWWWWWWWWwk", "kWwwwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kkkkkkkkkkkkkkkk",
};
// Backdrop of the cave tiles 26, 31 and 32, so it must stay free of dots.
static Rows RUBBLE = {
    "uuuuuuuuuuuuuuuu", "uuUUuuuuuuuuouuu", "uUUUUuuuuuuuouuu", "uuuuuuuuuuuuuouu",
    "kuuuuuuukkuuuouu", "UUkuuuuUUUkkuuuU", "uUUkkkUUuuuUUkkk", "uuuuuuuuuuuuuuuu",
    "uuuuuubBuuuuuuuu", "uuuuubBBbuuuuuuu", "uuuuuuuuuuuuuuuu", "uuuuuuuuuuuuuuuu",
    "uuUkkuuuuuuuUUku", "UUUUUkkuuuUUUUUk", "kuuuuuUUUUkkuuuU", "uuuuuuuuuuuuuuuu",
};
static Rows HAZARD = {
    "................", "..Z....Z....Z...", "..Z....Z....Z...", "..H....H....H...",
    ".kHk..kHk..kHk..", ".kHk..kHk..kHk..", ".kHhk.kHhk.kHhk.", ".kHhk.kHhk.kHhk.",
    "kHHhkkHHhkkHHhk.", "kHHhkkHHhkkHHhk.", "kHhhkkHhhkkHhhk.", "kHhhkkHhhkkHhhk.",
    "hhhhhhhhhhhhhhhh", "kkkkkkkkkkkkkkkk", "mNmNmNmNmNmNmNmN", "kkkkkkkkkkkkkkkk",
};
static Rows STONE = {
    "kkkkkkkkkkkkkkkk", "kSSSSSSskSSSSSsk", "kSSSSssskSSSsssk", "kSSsssssksssssdk",
    "ksssssssksssssdk", "kssssssdkkssdddk", "kksdddddkkkkkkkk", "kkkkkkkkSSSSSSsk",
    "kSSSSkkkSSSSsssk", "kSSSssskSSssssdk", "kSSssssksssssssk", "ksssssskssssssdk",
    "ksssssdksssssddk", "kssdddkkkssdddkk", "kkkkkkkkkkkkkkkk", "kSSSkSSSSSSkSSSk",
};
// Each row has its outline in columns 4 and 11, so stacked tiles join into one unbroken trunk.
static Rows TRUNK = {
    "....ktjjjjtk....", "....ktjjtjtk....", "....kjjjjttk....", "....ktjjjjtk....",
    "....ktjtjjtk....", "....ktjjjjtk....", "....ktjjjttk....", "....ktjjjjtk....",
    "....ktjjjjtk....", "....kjjtjjtk....", "....ktjjjjtk....", "....ktjjjjtk....",
    "....ktjjtjtk....", "....ktjjjjtk....", "....ktjjjttk....", "....ktjjjjtk....",
};
static Rows LEAVES = {
    "FFFfFFFFfFFFFFfF", "FFffFFFFFFFfFFff", "fflfffFFFFfflfff", "ffllfffFFfffllff",
    "fFFFlfffffFFFFlf", "FFFFflfFFfFFFFfl", "FFFffllFFFFFFffl", "fFfflllfFFfffllf",
    "fffFFFffffFFFffl", "lfFFFFFfllFFFFfl", "lfFFFFffllfFFffl", "lfffFfflllffffll",
    "FFffflllFFFfllff", "FFFflllFFFFFfllf", "fFFfllfffFFfflll", "lfffllllffffllll",
};
static Rows CRUMBLE = {
    "EEEEEEEEEEEEEEEE", "EEEEEEEEkEEEEEED", "EEEEEEEkEEEEEEED", "EEEEEEEkkEEEEEED",
    "EEEEEEEEkEEEEEED", "EEEEEEEkEEEEEEED", "EkkEEEkEEEEEkkkD", "EEDkkkEEEEEkDEED",
    "EEEEEkEEEEkDEEED", "EEEEEkEEEkkEEEED", "EEEEEDkEkDEEEEED", "EEEEEEDkEEEEEEED",
    "EEEEEEEkEEEEEEED", "EEEEEEkDEEEEEEDD", "EEEEEEkEEEEEEDDD", "DDDDDDDDDDDDDDDD",
};
static Rows CAVE_PROP = {
    "................", "................", "................", "................",
    "................", "................", "................", "........kkk.....",
    "..kkk...kCVCk...", ".kcCVk.kcCCCCk..", ".kccCk.kccccCk..", "..kNk...kkNkk...",
    "..kNk.kk..Nk....", "..kNkkCVk.Nk....", "..kNkkccCkNk....", "..kkk.kNk.kk....",
};
static Rows HAZARD_2 = {
    "................", "................", "................", "................",
    "......Z.........", "..Z..ZZ.....Z...", "ZZZZZZZZZZZZZZZZ", "HZHHHHZHHHHZHHHZ",
    "HHHHHHHHHHHHHHHH", "HHhHHHHHhHHHHhHH", "hHHHhHHHHHhHHHHh", "HHhhHHHhHHHhhHHH",
    "hhhHhhhhhhHhhhhh", "hhhhhhhhhhhhhhhh", "khhhhkhhhhhkhhhk", "hkkhhhkkhhhhkkhh",
};
static Rows EXIT = {
    "................", "....kkkkkkkk....", "...kQAAAAAAak...", "..kQAkkkkkkaak..",
    "..kAkVVVVVVkak..", "..kAkVCCCCVkak..", "..kAkVCVVCVkak..", "..kAkVCVVCVkak..",
    "..kAkVCCCCVkak..", "..kAkVVCCVVkak..", "..kAkVVVVVVkak..", "..kAkVVVVVVkak..",
    "..kAkVVVVVVkak..", ".kQAAkkkkkkaaak.", ".kaaaaaaaaaaaak.", "kkkkkkkkkkkkkkkk",
};

// The roof is one slanted shape over its five pieces: the two left pieces
// form one 32 x 16 slope rising to the right (one texel per two columns),
// the two right pieces mirror it, the middle is all shingles.
static char RoofKey(int x, int y, int slope_x) {
    // The middle piece passes -1 and has no slope. The test must come before the division: -1 / 2
    // is 0 in C++, which would give an edge at row 15 and leave the piece empty above it.
    if (slope_x >= 0) {
        // The outline climbs from row 15 at slope_x 0 to row 0 at slope_x 31. For example, slope_x
        // 16, the first column of the second piece, gives 15 - 8 = 7: rows 0 to 6 are open, row 7
        // is outline and row 8 the lit rim.
        int edge = 15 - slope_x / 2;
        if (y < edge) return '.';
        if (y == edge) return 'k';
        if (y == edge + 1) return 'T';
    }
    if (y == 15) return 'r';
    int band = y / 4;
    // Each shingle course is 4 rows high and closes with a dark row. Upright joints come every 8
    // columns, shifted by 4 in every other course: x 0 and 8 in course 0, x 4 and 12 in course 1.
    // They use x and not slope_x, so the pattern runs unbroken through all five pieces, mirrored
    // ones included.
    if (y % 4 == 3 || (x + band * 4) % 8 == 0) return 'r';
    return y % 4 == 0 ? 'T' : 'R';
}

static void PaintRoof(int x0, int y0, int piece, int plane) {
    const Palette& p = PlanePalette(plane);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            // pieces 0 and 1 are the left slope, 2 the middle, 3 and 4 the mirror
            int slope_x = piece < 2 ? piece * 16 + x : piece > 2 ? (4 - piece) * 16 + 15 - x : -1;
            Rgba c = p.colors[static_cast<int>(RoofKey(x, y, slope_x))];
            // Texels above the slope have no colour and are skipped, leaving what the atlas cell
            // already holds.
            if (c.a) Put(x0 + x, y0 + y, c);
        }
}

// A soft halo of one palette key around a point, under what is painted later.
static void Halo(int x0, int y0, float cx, float cy, float radius, char key, int plane, int peak) {
    Rgba c = PlanePalette(plane).colors[static_cast<int>(key)];
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            // Distance from the texel's centre, hence the 0.5, as a share of the radius; radius
            // must be above zero.
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            // The strength falls with the square of the remaining distance: with peak 150 and
            // radius 8, a texel 4 away has d 0.5 and gets 150 * 0.25, cut to 37. Without the test
            // for d < 1 the square would grow again outside the circle.
            if (d < 1) Blend(x0 + x, y0 + y, WithAlpha(c, static_cast<int>(peak * (1 - d) * (1 - d))));
        }
}

// A curtain of cold light, solid to the touch: faint, with sparks running
// down it, so that where it stands in the open air (over the exit) it reads
// as a shimmer and not as a bar.
static void PaintBarrier(int x0, int y0, int plane) {
    const Palette& p = PlanePalette(plane);
    // Opacity by column, strongest in the middle two. The zeros leave three columns untouched on
    // each side.
    static const int ALPHA[16] = {0, 0, 0, 8, 16, 28, 44, 60, 60, 44, 28, 16, 8, 0, 0, 0};
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            char key = (x == 7 || x == 8) ? 'V' : 'C';
            // Sparks repeat every 8 rows, which divides the tile height, so they stay evenly
            // spaced through a stack of barriers. They skip the faint fill below, which would
            // otherwise overwrite them.
            if ((x == 5 && y % 8 == 2) || (x == 10 && y % 8 == 6) || (x == 8 && y % 8 == 4)) {
                Put(x0 + x, y0 + y, WithAlpha(p.colors['V'], 170));
                continue;
            }
            if (ALPHA[x]) Put(x0 + x, y0 + y, WithAlpha(p.colors[static_cast<int>(key)], ALPHA[x]));
        }
}

// The compiler does not check the width of a row, so a miscounted string stops the tool here with
// an error. All 16 strings must be present, since strlen cannot take a null pointer.
static void CheckRows(Rows rows, const char* what) {
    for (int j = 0; j < 16; j++)
        if (std::strlen(rows[j]) != 16) {
            std::fprintf(stderr, "tile %s: row %d is not 16 wide\n", what, j);
            std::exit(1);
        }
}

// One tile painted from key rows. The pointers refer to the static tables above and own nothing.
struct TileArt {
    int id;
    const char* const* rows;
    const char* const* backdrop;  // painted first, or null
    // Flips the rows only; the backdrop is drawn unflipped, so its pattern carries on across a
    // mirrored pair.
    bool mirrored;
};

// The roof pieces and the barrier are not listed, as DrawTiles computes them. WALL_BACK and RUBBLE
// come before the tiles that use them as backdrops, so their rows have been checked by then; keep
// that order, because only the rows field is checked.
static const TileArt TILE_ART[] = {
    {1, DIRT, nullptr, false},           {2, GRASS, nullptr, false},
    {3, TALL_GRASS, nullptr, false},     {4, WALL, nullptr, false},
    {5, WALL_BACK, nullptr, false},      {11, CEILING_PROP, WALL_BACK, false},
    {12, WINDOW, nullptr, false},        {13, DOOR_CLOSED, nullptr, false},
    {14, DOOR_OPEN, nullptr, false},     {16, LANDING_LEFT, WALL_BACK, false},
    {17, LANDING_LEFT, WALL_BACK, true}, {18, POD_LEFT, WALL_BACK, false},
    {19, POD_LEFT, WALL_BACK, true},     {20, ANIMATED_ICON, nullptr, false},
    {21, ROCK, nullptr, false},          {22, RING, nullptr, false},
    {23, COLUMN, nullptr, false},        {24, BLOCK, nullptr, false},
    {25, RUBBLE, nullptr, false},        {26, HAZARD, RUBBLE, false},
    {27, STONE, nullptr, false},         {28, TRUNK, nullptr, false},
    {29, LEAVES, nullptr, false},        {30, CRUMBLE, nullptr, false},
    {31, CAVE_PROP, RUBBLE, false},      {32, HAZARD_2, RUBBLE, false},
    {33, EXIT, nullptr, false},
};

void DrawTiles() {
    for (const TileArt& t : TILE_ART) {
        char name[8];
        std::snprintf(name, sizeof name, "%d", t.id);
        // Checked once per tile, before either plane is painted from these rows.
        CheckRows(t.rows, name);
        for (int plane = 0; plane < 2; plane++) {
            const int x0 = TileCell(plane, t.id).x, y0 = TileCell(plane, t.id).y;
            const Palette& p = PlanePalette(plane);
            // The order matters: backdrop, then halo, then picture. A halo drawn first would
            // vanish under the opaque backdrop, and one drawn last would tint the picture itself.
            if (t.backdrop) DrawRows(x0, y0, t.backdrop, 16, p);
            if (t.id == 11) Halo(x0, y0, 7.5f, 9.5f, 8, 'Y', plane, 150);
            if (t.id == 33) Halo(x0, y0, 8, 8, 9.5f, 'V', plane, 230);
            if (t.id == 26) Halo(x0, y0, 8, 8, 10, 'H', plane, 110);
            if (t.id == 22) Halo(x0, y0, 8, 8, 8, 'Q', plane, 90);
            DrawRows(x0, y0, t.rows, 16, p, t.mirrored);
        }
    }
    for (int plane = 0; plane < 2; plane++) {
        for (int piece = 0; piece < 5; piece++) {
            // Relies on the five roof ids being consecutive, from the left edge to the right.
            const AtlasRect roof = TileCell(plane, TILE_ROOF_EDGE_LEFT + piece);
            PaintRoof(roof.x, roof.y, piece, plane);
        }
        const AtlasRect barrier = TileCell(plane, TILE_BARRIER);
        PaintBarrier(barrier.x, barrier.y, plane);
    }
}
