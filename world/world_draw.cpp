#include "world/world_draw.h"

#include <cstdint>
#include <cstring>

#include "platform/display.h"
#include "render/atlas_layout.h"
#include "render/sprites.h"
#include "world/grid.h"
#include "world/tiles.h"

int tile_anim_counter = 0;
int player_anim_counter = 0;
unsigned player_frame_drawn = 0;

// 49 x 33 cells cover the 768 x 512 screen at any sub-tile offset.
constexpr int VIEW_COLUMNS = 49;
constexpr int VIEW_ROWS = 33;

void DrawBackground() {
    if (CurrentPlane() == 1) {
        DrawAtlasSprite(0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT, SHIFTED_BACKGROUND);
        DrawAtlasSprite(220, 130, 48, 48, ShiftedSkyDecoration(0));
        DrawAtlasSprite(400, 90, 48, 48, ShiftedSkyDecoration(1));
    } else {
        DrawAtlasSprite(0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT, HOME_BACKGROUND);
        DrawAtlasSprite(550, 100, 48, 48, HOME_SKY_DECORATION);
    }
}

constexpr int LAST_X = GRID_COLUMNS * 16 - 1;
constexpr int LAST_Y = GRID_ROWS * 16 - 1;

// Bits 1 above, 2 below, 4 left, 8 right: set where the neighbour does not
// connect. `cell` points at the cell of (wx, wy) in the active grid; a
// neighbour outside the grid reads as empty, which never connects. Computed
// on the fly: a mask cached per cell saves at most a few per cent of a full
// frame, and would have to follow every write to the grids, not all of which
// go through SetTileAt.
static int BorderMask(const uint8_t* cell, int wx, int wy) {
    const uint8_t above = wy >= 16 ? cell[-1] : uint8_t(TILE_EMPTY);
    const uint8_t below = wy <= LAST_Y - 16 ? cell[1] : uint8_t(TILE_EMPTY);
    const uint8_t left = wx >= 16 ? cell[-GRID_ROWS] : uint8_t(TILE_EMPTY);
    const uint8_t right = wx <= LAST_X - 16 ? cell[GRID_ROWS] : uint8_t(TILE_EMPTY);
    int mask = 0;
    if (!connect_table[above]) mask |= 1;
    if (!connect_table[below]) mask |= 2;
    if (!connect_table[left]) mask |= 4;
    if (!connect_table[right]) mask |= 8;
    return mask;
}

static void DrawTile(int plane, const uint8_t* cell, int wx, int wy, float sx, float sy, int id) {
    DrawAtlasSprite(sx, sy, 16, 16, TileCell(plane, id));
    if (border_table[id]) DrawAtlasSprite(sx, sy, 16, 16, OverlayCell(plane, BorderMask(cell, wx, wy)));
}

// A cell of the front pass, noted by the back pass over the same view.
struct FrontCell {
    const uint8_t* cell;
    int wx, wy;
    float sx, sy;
    uint8_t id;
};
static FrontCell front_cells[VIEW_COLUMNS * VIEW_ROWS];
static int front_cell_count = 0;

// The view's rows (or columns) j of 0 <= j < count whose cell start + 16 j
// lies inside 0..last: from *first up to, not including, the result.
static int CellsInside(int start, int last, int count, int* first) {
    *first = start < 0 ? (15 - start) / 16 : 0;
    if (start > last) return *first;
    const int end = (last - start) / 16 + 1;
    return end < count ? end : count;
}

// Both passes walk the view column by column, top to bottom inside a column;
// `behind` selects which ids the pass keeps. Later quads cover earlier ones.
// The active grid is read once per pass, and only inside the grid: a
// column's cells lie one after the other, so eight empty ones are passed
// over at once. With `note_front` the back pass also notes, in the same
// order, the cells the front pass keeps, so that a front pass over the same
// view and the same grid needs no walk of its own.
static void DrawTilePass(int left, int top, int off_x, int off_y, uint8_t behind, bool note_front) {
    static_assert(TILE_EMPTY == 0, "eight empty cells read as one zero word");
    const int plane = CurrentPlane() == 1 ? 1 : 0;
    const uint8_t* grid = ActiveGrid();
    front_cell_count = 0;
    int first_k, first_j;
    const int end_k = CellsInside(left, LAST_X, VIEW_COLUMNS, &first_k);
    const int end_j = CellsInside(top, LAST_Y, VIEW_ROWS, &first_j);
    for (int k = first_k; k < end_k; ++k) {
        const int wx = left + 16 * k;
        // The cell of view row j is cells[j]: (top + 16 j) >> 4 is (top >> 4) + j.
        const uint8_t* cells = grid + (wx >> 4) * GRID_ROWS + (top >> 4);
        const float sx = float(16 * k - off_x);
        for (int j = first_j; j < end_j; ++j) {
            uint64_t eight;
            if (j + 8 <= end_j && (std::memcpy(&eight, cells + j, 8), eight == 0)) {
                j += 7;
                continue;
            }
            const int id = cells[j];
            if (id == TILE_EMPTY) continue;
            const int wy = top + 16 * j;
            const float sy = float(16 * j - off_y);
            if (behind_table[id] != behind) {
                if (note_front) front_cells[front_cell_count++] = {cells + j, wx, wy, sx, sy, uint8_t(id)};
                continue;
            }
            if (behind && id == TILE_ANIMATED) {
                DrawAtlasSprite(sx - 16, sy - 32, 48, 48, AnimatedTileFrame(tile_anim_counter / 16));
                continue;
            }
            DrawTile(plane, cells + j, wx, wy, sx, sy, id);
        }
    }
}

static void DrawNotedFrontCells() {
    const int plane = CurrentPlane() == 1 ? 1 : 0;
    for (int i = 0; i < front_cell_count; ++i) {
        const FrontCell& c = front_cells[i];
        DrawTile(plane, c.cell, c.wx, c.wy, c.sx, c.sy, c.id);
    }
}

static void AdvanceTileAnimation() { tile_anim_counter = (tile_anim_counter + 1) % 64; }

void DrawTilesBehind(int left, int top, int off_x, int off_y) {
    AdvanceTileAnimation();
    DrawTilePass(left, top, off_x, off_y, 1, false);
}

void DrawTilesInFront(int left, int top, int off_x, int off_y) { DrawTilePass(left, top, off_x, off_y, 0, false); }

// The world position of the screen's top-left corner and its offset inside
// its tile, for a camera that shows (x, y) at the player's screen point.
struct View {
    int left, top, off_x, off_y;
};

static int OffsetInTile(int v) {
    const int r = v % 16;
    return r < 0 ? r + 16 : r;
}

static View ViewAt(int x, int y) {
    const int left = x - PLAYER_SCREEN_X;
    const int top = y - PLAYER_SCREEN_Y;
    return {left, top, OffsetInTile(left), OffsetInTile(top)};
}

// Frames that hold a single pose (slow rise and fall, dead in the air) are
// drawn from row 0 and restart the walk cycle.
static bool IsStillFrame(unsigned frame) {
    const unsigned pair = frame & ~1u;
    return pair == FRAME_RISE_SLOW || pair == FRAME_FALL_SLOW || pair == FRAME_DEAD_AIR;
}

// The player's sprite, stepping the walk cycle; frames that hold a single
// pose restart it.
static void DrawPlayer(unsigned frame) {
    int row = 0;
    if (IsStillFrame(frame)) {
        player_anim_counter = 0;
    } else {
        player_anim_counter = (player_anim_counter + 1) % 48;
        row = player_anim_counter / 6;
    }
    player_frame_drawn = frame;
    DrawAtlasSprite(PLAYER_SCREEN_X, PLAYER_SCREEN_Y, 32, 32, PlayerFrame(int(frame), row));
}

// The back pass, then the front pass from the cells the back pass noted:
// nothing between the two changes the view or the grid (the player, when
// drawn, stands between them).
static void DrawWorldPasses(int x, int y, const unsigned* player_frame) {
    const View v = ViewAt(x, y);
    AdvanceTileAnimation();
    DrawTilePass(v.left, v.top, v.off_x, v.off_y, 1, true);
    if (player_frame) DrawPlayer(*player_frame);
    DrawNotedFrontCells();
}

void DrawWorld(int x, int y) { DrawWorldPasses(x, y, nullptr); }

void DrawWorldAndPlayer(int x, int y, unsigned frame) { DrawWorldPasses(x, y, &frame); }
