// World drawing read back from the fake GL queue buffer: quad positions,
// atlas rectangles and their order.
#include "world/world_draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "null_platform/fake_gl.h"
#include "render/render_queue.h"
#include "world/grid.h"
#include "world/tiles.h"

namespace {

// One queued quad as a screen rectangle (x, y, w, h) and the atlas rectangle it samples (tx, ty,
// tw, th). Sizes are corner differences, so a flipped quad would show up as a negative size.
struct Drawn {
    float x, y, w, h, tx, ty, tw, th;
};

// Copies the queue into plain values, so a result stays valid after Clear() and further drawing.
// Vertices 0 and 2 are read as opposite corners; the other two are not checked.
std::vector<Drawn> Queued() {
    std::vector<Drawn> out;
    for (int i = 0; i < queued_quads; ++i) {
        const QueueQuad& q = fake_gl::Quad(i);
        const QueueVertex& a = q.vertices[0];
        const QueueVertex& b = q.vertices[2];
        out.push_back({a.vpos[0], a.vpos[1], b.vpos[0] - a.vpos[0], b.vpos[1] - a.vpos[1], a.tpos[0], a.tpos[1],
                       b.tpos[0] - a.tpos[0], b.tpos[1] - a.tpos[1]});
    }
    return out;
}

// Index of the first quad drawn at screen (x, y) from atlas row ty, or -1.
int Find(const std::vector<Drawn>& quads, float x, float y, float ty) {
    // Queue order is paint order, so comparing two returned indices tells which quad covers the
    // other. Exact float comparison works because the tests look for small whole numbers.
    for (size_t i = 0; i < quads.size(); ++i)
        if (quads[i].x == x && quads[i].y == y && quads[i].ty == ty) return int(i);
    return -1;
}

// Cells are stored column by column, so r must stay below GRID_ROWS: a larger r would land in the
// next column.
void Put(int plane, int c, int r, uint8_t id) { tile_grids[plane][c * GRID_ROWS + r] = id; }

class WorldDrawTest : public ::testing::Test {
protected:
    // The drawing code keeps its state in globals. Tests that loop over cases call this again for
    // each case, so tiles and counters from one case cannot reach the next.
    void SetUp() override {
        fake_gl::Reset();
        queued_quads = 0;
        std::memset(tile_grids, 0, sizeof tile_grids);
        current_plane = 0;
        tile_anim_counter = 0;
        player_anim_counter = 0;
    }
    void TearDown() override { current_plane = 0; }
    // Empties only the queue. Tiles and animation counters stay, which lets a test draw repeatedly
    // and watch an animation advance.
    void Clear() { queued_quads = 0; }
};

TEST_F(WorldDrawTest, BackgroundOfEachPlane) {
    DrawBackground();
    std::vector<Drawn> q = Queued();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ((std::vector<float>{q[0].x, q[0].y, q[0].w, q[0].h, q[0].tx, q[0].ty, q[0].tw, q[0].th}),
              (std::vector<float>{0, 0, 768, 512, 0, 512, 768, 512}));
    EXPECT_EQ((std::vector<float>{q[1].x, q[1].y, q[1].w, q[1].h, q[1].tx, q[1].ty}),
              (std::vector<float>{550, 100, 48, 48, 0, 48}));
    Clear();
    current_plane = 1;
    DrawBackground();
    q = Queued();
    ASSERT_EQ(q.size(), 3u);
    // In plane 1 a strip 240 texels wide is stretched over the full 768 pixels, 3.2 times, while
    // its height stays at 512.
    EXPECT_EQ((std::vector<float>{q[0].w, q[0].tx, q[0].ty, q[0].tw, q[0].th}),
              (std::vector<float>{768, 776, 512, 240, 512}));
    EXPECT_EQ((std::vector<float>{q[1].x, q[1].y, q[1].tx, q[1].ty}), (std::vector<float>{220, 130, 96, 376}));
    EXPECT_EQ((std::vector<float>{q[2].x, q[2].y, q[2].tx, q[2].ty}), (std::vector<float>{400, 90, 144, 376}));
}

struct Camera {
    int x, y;        // anchor world position
    int column;      // column holding the marker tile
    float screen_x;  // where it must appear
};

TEST_F(WorldDrawTest, CameraPlacesColumnsOnTheScreen) {
    // left = x - 368: 0, -5 (offset 11) and 21 (offset 5).
    const Camera cases[] = {{368, 304, 0, 0}, {363, 304, 0, 5}, {389, 304, 1, -5}, {389, 304, 2, 11}};
    for (const Camera& c : cases) {
        SetUp();
        Put(0, c.column, 0, TILE_WALL);
        DrawWorld(c.x, c.y);
        const std::vector<Drawn> q = Queued();
        EXPECT_NE(Find(q, c.screen_x, 0, 16), -1) << "anchor " << c.x << ": column " << c.column;
        // A column 16 pixels wide at x = -16 would end exactly at the left edge of the screen, so
        // -15 is the lowest whole position that still shows anything.
        for (const Drawn& d : q) EXPECT_GE(d.x, -15) << "a column left of the view was visited";
    }
}

TEST_F(WorldDrawTest, NothingAboveOrLeftOfTheGridIsVisited) {
    std::memset(tile_grids, TILE_WALL, sizeof tile_grids);
    // The view starts 40 pixels before the grid on both axes, so cell (0, 0) lands at (40, 40).
    // With every cell filled, a quad nearer the corner could only come from a negative column or
    // row.
    DrawWorld(368 - 40, 304 - 40);
    for (const Drawn& d : Queued()) {
        EXPECT_GE(d.x, 40);
        EXPECT_GE(d.y, 40);
    }
}

TEST_F(WorldDrawTest, EachPassDrawsItsOwnIds) {
    // Each id gets a column of its own in ascending order. As columns are drawn left to right, the
    // ids read back must come out ascending too.
    for (int id = 1; id < TILE_COUNT; ++id) Put(0, id, 2, uint8_t(id));
    DrawTilesBehind(0, 0, 0, 0);
    // Ids are recovered from the atlas: in row 16, id n sits at tx = 16 * (n - 1). That filter
    // also drops the border overlays, which come from row 32. The animated tile has its own atlas
    // rows and is recognised by its width of 48.
    std::vector<int> back, front;
    for (const Drawn& d : Queued())
        if (d.ty == 16 || d.w == 48) back.push_back(d.w == 48 ? TILE_ANIMATED : int(d.tx) / 16 + 1);
    Clear();
    DrawTilesInFront(0, 0, 0, 0);
    for (const Drawn& d : Queued())
        if (d.ty == 16) front.push_back(int(d.tx) / 16 + 1);
    std::vector<int> want_back;
    for (int id = 1; id < TILE_COUNT; ++id)
        if (id != TILE_TALL_GRASS && id != TILE_RING && id != TILE_EXIT) want_back.push_back(id);
    EXPECT_EQ(back, want_back);
    EXPECT_EQ(front, (std::vector<int>{TILE_TALL_GRASS, TILE_RING, TILE_EXIT}));
}

// A tile with its four neighbours and the overlay expected for it. Each open side adds to a mask:
// 1 above, 2 below, 4 left, 8 right, and the overlay lies at 16 * mask. Open above and to the
// right gives 16 * 9 = 144; all four open give 240, and plane 1 adds 256.
struct Border {
    const char* name;
    uint8_t plane;
    int c, r;
    uint8_t up, down, left, right;
    float overlay_x;
};

TEST_F(WorldDrawTest, BorderMasksFollowTheNeighbours) {
    const Border cases[] = {
        {"all neighbours connect", 0, 10, 10, TILE_DIRT, TILE_GRASS, TILE_WINDOW, TILE_BLOCK, 0},
        {"alone", 0, 10, 10, 0, 0, 0, 0, 240},
        {"alone, shifted plane", 1, 10, 10, 0, 0, 0, 0, 496},
        {"open above and to the right", 0, 10, 10, TILE_WALL_BACK, TILE_DIRT, TILE_DIRT, TILE_ROCK, 16 * 9},
        {"tall grass connects, rubble does not", 0, 10, 10, TILE_TALL_GRASS, TILE_RUBBLE, TILE_DIRT, TILE_DIRT, 16 * 2},
        {"row 0", 0, 10, 0, 0, TILE_DIRT, TILE_DIRT, TILE_DIRT, 16 * 1},
        {"column 0", 0, 0, 10, TILE_DIRT, TILE_DIRT, 0, TILE_DIRT, 16 * 4},
        {"last row of the grid", 0, 10, GRID_ROWS - 1, TILE_DIRT, 0, TILE_DIRT, TILE_DIRT, 16 * 2},
    };
    for (const Border& b : cases) {
        SetUp();
        current_plane = b.plane;
        Put(b.plane, b.c, b.r, TILE_DIRT);
        // Neighbours outside the grid are skipped. With c = 10 and r = 0, row -1 would write into
        // the last cell of column 9.
        if (b.r > 0) Put(b.plane, b.c, b.r - 1, b.up);
        if (b.r < GRID_ROWS - 1) Put(b.plane, b.c, b.r + 1, b.down);
        if (b.c > 0) Put(b.plane, b.c - 1, b.r, b.left);
        Put(b.plane, b.c + 1, b.r, b.right);
        // The cell at screen (32, 32).
        DrawTilesBehind(16 * b.c - 32, 16 * b.r - 32, 0, 0);
        const std::vector<Drawn> q = Queued();
        const int tile = Find(q, 32, 32, b.plane ? 424 : 16);
        ASSERT_NE(tile, -1) << b.name;
        // The overlay is read at tile + 1, so the queue must hold one more quad. Dirt neighbours
        // have overlays as well, and only the position right after the tile identifies the correct
        // one.
        ASSERT_LT(tile + 1, int(q.size())) << b.name;
        EXPECT_EQ(q[tile + 1].ty, 32) << b.name << ": the overlay follows its tile";
        EXPECT_EQ(q[tile + 1].tx, b.overlay_x) << b.name;
    }
}

TEST_F(WorldDrawTest, AnimatedTileCyclesOverSixtyFourBackPasses) {
    Put(0, 5, 5, TILE_ANIMATED);
    for (int call = 1; call <= 64; ++call) {
        Clear();
        DrawTilesBehind(0, 0, 0, 0);
        const std::vector<Drawn> q = Queued();
        ASSERT_EQ(q.size(), 1u);
        // Cell (5, 5) starts at (80, 80). The picture begins one cell to the left and two above,
        // and so spans columns 4 to 6 and rows 3 to 5.
        EXPECT_EQ((std::vector<float>{q[0].x, q[0].y, q[0].w, q[0].h}), (std::vector<float>{64, 48, 48, 48}));
        // The counter advances before the frame is chosen: calls 1 to 15 show row 96, call 16
        // moves to 144, and call 64 wraps back to 96.
        EXPECT_EQ(q[0].ty, 96 + 48 * ((call % 64) / 16)) << "call " << call;
    }
    EXPECT_EQ(tile_anim_counter, 0);
    DrawWorld(368, 304);
    DrawWorld(368, 304);
    EXPECT_EQ(tile_anim_counter, 2) << "the front pass leaves the counter alone";
}

TEST_F(WorldDrawTest, AnimatedTileOutsideTheViewIsNotDrawn) {
    // The tile's own cell decides, not its picture: from column 1 the picture would span x = -32
    // to 16 and reach into the view, yet nothing is queued.
    Put(0, 1, 5, TILE_ANIMATED);    // left of a view that starts at column 2
    Put(0, 10, 40, TILE_ANIMATED);  // below a view that ends at row 34
    DrawTilesBehind(32, 32, 0, 0);
    EXPECT_EQ(queued_quads, 0);
}

TEST_F(WorldDrawTest, LaterBackTilesCoverTheAnimation) {
    Put(0, 5, 4, TILE_DIRT);  // same column, above: drawn before
    Put(0, 5, 5, TILE_ANIMATED);
    Put(0, 6, 4, TILE_WALL);  // next column: drawn after, over the picture
    DrawTilesBehind(0, 0, 0, 0);
    const std::vector<Drawn> q = Queued();
    // The wall at (96, 64) lies inside the picture's span of 64 to 112, so the order of the two
    // quads decides which is seen there.
    const int above = Find(q, 80, 64, 16), animated = Find(q, 64, 48, 96), next = Find(q, 96, 64, 16);
    ASSERT_NE(animated, -1);
    EXPECT_LT(above, animated);
    EXPECT_GT(next, animated);
}

TEST_F(WorldDrawTest, PlayerStandsBetweenThePasses) {
    // With this anchor the view starts at (0, 0), and column 23, row 19 is (368, 304), exactly
    // where the player stands. The door and the player therefore share a position and differ only
    // in atlas row, 16 against 48.
    Put(0, 23, 19, TILE_DOOR_CLOSED);
    Put(0, 24, 19, TILE_TALL_GRASS);
    Put(0, 25, 19, TILE_RING);
    DrawWorldAndPlayer(368, 304, 0);
    const std::vector<Drawn> q = Queued();
    const int door = Find(q, 368, 304, 16), player = Find(q, 368, 304, 48);
    const int grass = Find(q, 384, 304, 16), ring = Find(q, 400, 304, 16);
    ASSERT_NE(player, -1);
    EXPECT_LT(door, player);
    EXPECT_GT(grass, player);
    EXPECT_GT(ring, player);
}

TEST_F(WorldDrawTest, PlayerRowsAdvanceEverySixCallsExceptForStillFrames) {
    const float rows_y[] = {48, 48, 48, 48, 48, 80};
    for (float y : rows_y) {
        Clear();
        DrawWorldAndPlayer(368, 304, 0);
        // The grid is empty, so no front tile follows and the player is the last quad. The sixth
        // call brings the counter to 6, and 6 / 6 selects the second row, 48 + 32 = 80.
        ASSERT_EQ(Queued().back().ty, y);
    }
    for (unsigned frame = 0; frame < 18; ++frame) {
        // Starting at 30, a moving frame counts to 31 and shows row 31 / 6 = 5. That differs
        // clearly from a still frame, which resets the counter and shows row 0.
        player_anim_counter = 30;
        Clear();
        DrawWorldAndPlayer(368, 304, frame);
        const Drawn player = Queued().back();
        const bool still = frame == 8 || frame == 9 || frame == 10 || frame == 11 || frame == 14 || frame == 15;
        EXPECT_EQ(player.tx, 48 + 32 * frame);
        EXPECT_EQ(player_anim_counter, still ? 0 : 31) << "frame " << frame;
        EXPECT_EQ(player.ty, still ? 48 : 48 + 32 * 5) << "frame " << frame;
    }
    player_anim_counter = 47;
    DrawWorldAndPlayer(368, 304, 2);
    EXPECT_EQ(player_anim_counter, 0) << "the walk cycle wraps after 48 calls";
}

}  // namespace
