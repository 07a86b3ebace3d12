#pragma once

// Where every picture lies in the 1024 x 1024 texture atlas, in texels from
// its top-left corner, y downwards. The game draws from these rectangles and
// the atlas generator paints into them, so each has this one home.

constexpr int ATLAS_SIZE = 1024;

struct AtlasRect {
    int x, y, w, h;
};

constexpr AtlasRect CURSOR = {0, 0, 16, 16};
constexpr AtlasRect TITLE_LOGO = {640, 0, 256, 128};
constexpr AtlasRect CLOSING_PICTURE = {640, 128, 256, 128};

// The font: glyph i of the 95 printable characters, in code order from space.
constexpr int GLYPH_COUNT = 95;
constexpr int GLYPH_WIDTH = 6;
constexpr int GLYPH_HEIGHT = 10;
constexpr AtlasRect GlyphCell(int i) { return {64 + GLYPH_WIDTH * i, 0, GLYPH_WIDTH, GLYPH_HEIGHT}; }

// Tile ids 1 to 33 have a picture in each plane; border overlays by mask
// (1 above, 2 below, 4 left, 8 right).
constexpr int LAST_TILE_PICTURE = 33;
constexpr int OVERLAY_MASKS = 16;
constexpr AtlasRect TileCell(int plane, int id) { return {(id - 1) * 16, plane ? 424 : 16, 16, 16}; }
constexpr AtlasRect OverlayCell(int plane, int mask) { return {256 * plane + 16 * mask, 32, 16, 16}; }

// The animated tile covers its own cell (bottom centre) and the cells left,
// right and above it.
constexpr int ANIMATED_TILE_FRAMES = 4;
constexpr AtlasRect AnimatedTileFrame(int f) { return {0, 96 + 48 * f, 48, 48}; }

// Player frames by frame index (columns) and animation row.
constexpr int PLAYER_FRAMES = 18;
constexpr int PLAYER_ROWS = 8;
constexpr AtlasRect PlayerFrame(int frame, int row) { return {48 + 32 * frame, 48 + 32 * row, 32, 32}; }
// Player frame pairs: the even index faces left, index + 1 faces right.
enum {
    FRAME_STAND = 0,
    FRAME_WALK = 2,
    FRAME_RISE = 4,
    FRAME_FALL = 6,
    FRAME_RISE_SLOW = 8,
    FRAME_FALL_SLOW = 10,
    FRAME_DEAD_GROUND = 12,
    FRAME_DEAD_AIR = 14,
    FRAME_DEAD_GROUND_SHIFTED = 16,
};
constexpr AtlasRect ENDING_POSE = {312, 88, 32, 32};

constexpr int MESSAGE_PICTURES = 4;
constexpr AtlasRect MessagePicture(int i) { return {48 * i, 304, 48, 40}; }

constexpr AtlasRect POD = {0, 344, 48, 32};
constexpr AtlasRect CHECKPOINT_MARKER = {48, 344, 16, 32};

// The sleeping pursuer of each plane: looking left, looking right, then the
// two pictures of its idle breathing.
constexpr int SLEEPING_PICTURES = 4;
constexpr int SLEEPING_LOOKING_LEFT = 0;
constexpr int SLEEPING_LOOKING_RIGHT = 1;
constexpr int SLEEPING_IDLE_A = 2;
constexpr int SLEEPING_IDLE_B = 3;
constexpr AtlasRect SleepingPursuer(int plane, int k) { return {64 + 64 * plane + 16 * k, 344, 16, 32}; }
constexpr AtlasRect AwakePursuer(int plane, bool facing_right) {
    return {192 + 96 * plane + (facing_right ? 48 : 0), 344, 48, 48};
}
constexpr AtlasRect PURSUER_GLOW = {49, 457, 46, 46};

constexpr AtlasRect EnergyIcon(int plane) { return {48 * plane, 376, 48, 48}; }
// The fill is drawn cut to the energy left, from its left end.
constexpr AtlasRect ENERGY_BAR_FRAME = {0, 440, 192, 8};
constexpr AtlasRect ENERGY_BAR_FILL = {0, 448, 192, 8};
constexpr AtlasRect AURA = {0, 456, 48, 48};

constexpr AtlasRect HOME_SKY_DECORATION = {0, 48, 48, 48};
constexpr int SHIFTED_SKY_DECORATIONS = 2;
constexpr AtlasRect ShiftedSkyDecoration(int k) { return {96 + 48 * k, 376, 48, 48}; }

// The home background's top-left texel is also the colour of the full-screen
// fades. The shifted background is drawn stretched, so the columns either
// side of it repeat its edges for the filtering at the screen's borders.
constexpr AtlasRect HOME_BACKGROUND = {0, 512, 768, 512};
constexpr AtlasRect SHIFTED_BACKGROUND = {776, 512, 240, 512};
constexpr AtlasRect SHIFTED_BACKGROUND_LEFT_PAD = {SHIFTED_BACKGROUND.x - 1, SHIFTED_BACKGROUND.y, 1,
                                                   SHIFTED_BACKGROUND.h};
constexpr AtlasRect SHIFTED_BACKGROUND_RIGHT_PAD = {SHIFTED_BACKGROUND.x + SHIFTED_BACKGROUND.w, SHIFTED_BACKGROUND.y,
                                                    1, SHIFTED_BACKGROUND.h};
