#pragma once
// Shared set-up of the gameplay tests: the real game code driven frame by
// frame through the link-time fakes, on small tile fixtures.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/audio.h"
#include "game/checkpoints.h"
#include "game/game_state.h"
#include "game/sequence.h"
#include "null_platform/fake_gl.h"
#include "null_platform/fake_mixer.h"
#include "null_platform/fake_sdl.h"
#include "platform/input.h"
#include "render/atlas_layout.h"
#include "render/render_queue.h"
#include "world/grid.h"
#include "world/tiles.h"

namespace game_fixture {

inline uint8_t test_keys[512];

// Every tile of the rectangle (columns c..c+w-1, rows r..r+h-1) in one plane.
inline void FillTiles(int plane, int c, int r, int w, int h, uint8_t id) {
    for (int column = c; column < c + w; ++column)
        for (int row = r; row < r + h; ++row) tile_grids[plane][column * GRID_ROWS + row] = id;
}

inline uint8_t Tile(int plane, int c, int r) { return tile_grids[plane][c * GRID_ROWS + r]; }

// Plays of the sound loaded from "audio/<name>.wav".
inline int Plays(const char* name) {
    const std::string path = std::string("audio/") + name + ".wav";
    int count = 0;
    for (const fake_mix::Play& play : fake_mix::plays)
        if (path == fake_mix::PathOf(play.chunk)) ++count;
    return count;
}

inline const QueueQuad* FindQuadByAtlas(float tx, float ty) {
    for (int i = 0; i < queued_quads; ++i) {
        const QueueQuad& quad = fake_gl::Quad(i);
        if (quad.vertices[0].tpos[0] == tx && quad.vertices[0].tpos[1] == ty) return &quad;
    }
    return nullptr;
}

inline const QueueQuad* FindQuadFrom(const AtlasRect& r) { return FindQuadByAtlas(float(r.x), float(r.y)); }

inline const QueueQuad* FindQuadAtScreen(float x, float y, float w, float h) {
    for (int i = 0; i < queued_quads; ++i) {
        const QueueQuad& quad = fake_gl::Quad(i);
        if (quad.vertices[0].vpos[0] == x && quad.vertices[0].vpos[1] == y && quad.vertices[2].vpos[0] == x + w &&
            quad.vertices[2].vpos[1] == y + h)
            return &quad;
    }
    return nullptr;
}

// The player sprite's frame index as drawn this frame, -1 if not drawn.
inline int DrawnPlayerFrame() {
    const QueueQuad* quad = FindQuadAtScreen(368, 304, 32, 32);
    if (!quad) return -1;
    for (int frame = 0; frame < PLAYER_FRAMES; ++frame)
        if (quad->vertices[0].tpos[0] == float(PlayerFrame(frame, 0).x)) return frame;
    return -1;
}

inline void Press(int scancode) { fake_sdl::PushKeyDown(scancode); }
inline void Release(int scancode) { fake_sdl::PushKeyUp(scancode); }

// Every value of play at its start value, both grids empty, the sounds and
// the music loaded through the fake mixer, all keys up, the title current.
inline void ResetGame() {
    fake_sdl::Reset();
    fake_mix::Reset();
    fake_gl::Reset();
    std::memset(test_keys, 0, sizeof test_keys);
    key_states = test_keys;
    key_state_count = int(sizeof test_keys);
    fake_sdl::SetWindowSize(768, 512);
    StartSequence();
    fake_mix::plays.clear();
    std::memset(tile_grids, 0, sizeof tile_grids);
    ResetPlay();
    queued_quads = 0;
}

// A floor of `id` in both planes at row 40 across columns 0..499, and the
// player standing on it at x with no speed.
constexpr int FLOOR_ROW = 40;
constexpr int FLOOR_Y = FLOOR_ROW * 16 - 32;
inline void StandOnFloor(int x, uint8_t id = TILE_WALL) {
    FillTiles(0, 0, FLOOR_ROW, 500, 1, id);
    FillTiles(1, 0, FLOOR_ROW, 500, 1, id);
    player_x = x;
    player_y = FLOOR_Y;
    player_vx = 0;
    player_vy = 0;
}

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) GameFrame();
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(); }
};

}  // namespace game_fixture
