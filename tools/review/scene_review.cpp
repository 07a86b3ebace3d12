// Review pictures of the atlas in use: views of the real level drawn by the
// game's own world drawing into the fake GL.
#include <cstdio>
#include <string>

#include "game/play_state.h"
#include "null_platform/fake_gl.h"
#include "platform/display.h"
#include "render/atlas_layout.h"
#include "render/color_transform.h"
#include "render/graphics.h"
#include "render/render_queue.h"
#include "render/sprites.h"
#include "render/text.h"
#include "tools/review/png_writer.h"
#include "tools/review/queue_painter.h"
#include "world/grid.h"
#include "world/tiles.h"
#include "world/world_draw.h"

// One picture to take: (x, y) is the world point shown where the player stands on screen, `frame`
// selects the player's pose, and `plane` is written to current_plane before drawing.
struct View {
    const char* name;
    int plane, x, y;
    unsigned frame;
    int message;  // -1 none
    bool hud;
};

static void Hud(int plane) {
    const AtlasRect fill = ENERGY_BAR_FILL;
    DrawAtlasSprite(360, 464, 48, 48, EnergyIcon(plane));
    DrawAtlasSprite(288, 464, 192, 8, ENERGY_BAR_FRAME);
    // The same 120 is given for the drawn and the source width, so the part-full bar is cut off
    // and not squeezed.
    DrawSprite(288, 464, 120, 8, fill.x, fill.y, 120, fill.h);
    if (plane) DrawAtlasSprite(360, 296, 48, 48, AURA);
}

// Paints what was queued and writes it as scene-<name>.png.
static bool WriteScene(const std::string& dir, const char* name) {
    // Starts from a black canvas and leaves the queue empty, so the next scene holds only its own
    // quads.
    Canvas canvas = BlankCanvas(LOGICAL_WIDTH, LOGICAL_HEIGHT);
    PaintQueue(canvas, fake_gl::atlas_pixels);
    return WritePng(dir + "/scene-" + name + ".png", ToPicture(canvas));
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR (run in the folder that holds `texture`)\n", argv[0]);
        return 2;
    }
    // WriteScene samples the atlas pixels and the world drawing reads the tile grids, so both have
    // to be filled before the first scene.
    fake_gl::Reset();
    LoadTextureAtlas();
    ParseLevelMaps();
    // The tile and walk-cycle counters carry on from one view to the next, so adding, removing or
    // reordering views can change the animation phase of later pictures.
    static const View VIEWS[] = {
        {"start-room", 0, PLAYER_START_X, PLAYER_START_Y, 1, 1, false},
        {"start-outside", 0, 1900, 432, 3, -1, false},
        {"ring", 0, 900, 432, 2, 2, true},
        {"ring-shifted", 1, 900, 432, 5, -1, true},
        {"building-shifted", 1, 2164, 380, 7, 3, true},
        {"pits", 0, 3600, 400, 6, 0, false},
        {"caves", 0, 4100, 700, 13, -1, false},
        {"exit", 0, 7160, 48, 0, -1, false},
        {"trees", 0, 2816, 300, 4, -1, false},
        {"trees-shifted", 1, 2816, 300, 9, -1, true},
        {"hazard-shifted", 1, 3856, 180, 17, -1, true},
    };
    const std::string dir = argv[1];
    for (const View& v : VIEWS) {
        // Set before any drawing, since the background, the tile grid and the tile art are all
        // chosen by the current plane.
        current_plane = static_cast<uint8_t>(v.plane);
        queued_quads = 0;
        DrawBackground();
        DrawWorldAndPlayer(v.x, v.y, v.frame);
        if (v.message >= 0) DrawAtlasSprite(384, 256, 48, 40, MessagePicture(v.message));
        if (v.hud) Hud(v.plane);
        // The name selects the extra sprites, so renaming this view also drops them.
        if (std::string(v.name) == "ring") {
            // The view's (x, y) appears at the player's screen point, so a world position is drawn
            // at that point plus its distance from (x, y): one 40 to the right of v.x lands 40 to
            // the right of PLAYER_SCREEN_X.
            DrawAtlasSprite(PLAYER_SCREEN_X + int(PURSUER_START_X) - v.x, PLAYER_SCREEN_Y + int(PURSUER_START_Y) - v.y,
                            16, 32, SleepingPursuer(0, SLEEPING_LOOKING_LEFT));
            DrawAtlasSprite(300, 200, 48, 48, AwakePursuer(0, false));
            DrawAtlasSpriteTinted(276, 176, 94, 94, PURSUER_GLOW, ColorTransform(0, 0, 0, 0, 0, 0, 0, 750));
        }
        if (std::string(v.name) == "building-shifted") {
            DrawAtlasSpriteTinted(200, 250, 94, 94, PURSUER_GLOW, ColorTransform(0, 255, 0, 255, 0, 255, 0, 255));
            DrawAtlasSprite(223, 273, 48, 48, AwakePursuer(1, true));
        }
        if (!WriteScene(dir, v.name)) return 1;
    }
    // the title screen and the closing picture over the dusk
    current_plane = 0;
    DrawBackground();
    DrawAtlasSprite(256, 64, 256, 128, TITLE_LOGO);
    static const char* const CREDITS[] = {"A game by the Veilhop team", "Press any key to start!"};
    DrawTextLines(CREDITS, 2, 384, 220, TEXT_ALIGN_CENTER, ColorTransform(0, 127, 0, 127, 0, 127, 0, 255));
    static const char* const CONTROLS[] = {"Arrows: move and jump", "Z: shift", "Tab: restart"};
    DrawTextLines(CONTROLS, 3, 384, 260, TEXT_ALIGN_CENTER, ColorTransform(0, 64, 0, 64, 0, 64, 0, 255));
    DrawText("The quick brown fox jumps over the lazy dog 0123456789 !?.,:;'\"()[]{}<>+-*/=_@#$%&^~|\\`", 384, 300,
             TEXT_ALIGN_CENTER, ColorTransform(0, 255, 0, 255, 0, 255, 0, 255));
    DrawText("YOU DIED - press any key", 384, 320, TEXT_ALIGN_CENTER, ColorTransform(0, 0, 0, 0, 0, 0, 0, 255));
    DrawAtlasSprite(100, 100, 16, 16, CURSOR);
    if (!WriteScene(dir, "title")) return 1;
    DrawBackground();
    // The plane is still 0 from the title screen. DrawWorld leaves the player out, and the ending
    // pose below takes its place, 28 to the right of the usual point.
    DrawWorld(7160, 48);
    DrawAtlasSprite(256, 64, 256, 128, CLOSING_PICTURE);
    DrawAtlasSprite(PLAYER_SCREEN_X + 28, PLAYER_SCREEN_Y, 32, 32, ENDING_POSE);
    return WriteScene(dir, "ending") ? 0 : 1;
}
