/*
 * Records, stores and draws the run of a ghost. GhostStepOfPlay takes one step from the live
 * values, FormatGhostTrack and ReadGhostTrack turn a list of steps into text and back, and
 * DrawGhost picks the step matching play_steps. The reader accepts a file whole or not at all, and
 * DrawGhost relies on its range checks when it looks up the sprite.
 */
#include "game/ghost.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/play_state.h"
#include "game/run_clock.h"
#include "platform/os.h"
#include "render/atlas_layout.h"
#include "render/color_transform.h"
#include "render/sprites.h"
#include "world/grid.h"
#include "world/world_draw.h"

std::vector<GhostStep> ghost_track;

static const char TRACK_HEADER[] = "veilhop ghost track 1";
// A day of play; a longer file is no track.
constexpr size_t TRACK_STEPS_MAX = size_t(100) * 60 * 60 * 24;

GhostStep GhostStepOfPlay() {
    return {player_x, player_y, uint8_t(player_frame_drawn), uint8_t(player_anim_counter / 6), current_plane};
}

std::string FormatGhostTrack(const std::vector<GhostStep>& track) {
    std::string text = std::string(TRACK_HEADER) + "\n";
    char line[64];
    for (const GhostStep& s : track) {
        std::snprintf(line, sizeof line, "%d %d %u %u %u\n", int(s.x), int(s.y), unsigned(s.frame), unsigned(s.row),
                      unsigned(s.plane));
        text += line;
    }
    return text;
}

bool ReadGhostTrack(const std::string& path, std::vector<GhostStep>& track, std::string& error) {
    track.clear();
    std::FILE* file = OsOpenToRead(path.c_str());
    if (!file) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    char line[128];
    // Compares the header without its terminating zero, so the line break that fgets keeps does
    // not matter.
    bool ok = std::fgets(line, sizeof line, file) && std::strncmp(line, TRACK_HEADER, sizeof TRACK_HEADER - 1) == 0;
    if (!ok) error = path + ": not a ghost track (make one with obrisk-verify --track)";
    for (int number = 2; ok && std::fgets(line, sizeof line, file); ++number) {
        int x, y;
        unsigned frame, row, plane;
        char rest;
        // The trailing %c catches extra text: a sixth match makes the count 6 and the line fails,
        // while a line break is skipped as white space. A negative frame, row or plane wraps to a
        // huge unsigned value and fails its bound.
        ok = std::sscanf(line, "%d %d %u %u %u %c", &x, &y, &frame, &row, &plane, &rest) == 5 && frame < 32 &&
             row < 8 && plane < 2 && track.size() < TRACK_STEPS_MAX;
        if (ok)
            track.push_back({x, y, uint8_t(frame), uint8_t(row), uint8_t(plane)});
        else
            error = path + ":" + std::to_string(number) + ": not a step of a ghost track";
    }
    std::fclose(file);
    // Drops the steps read before the bad line, so a failed read leaves no partial track.
    if (!ok) track.clear();
    return ok;
}

void DrawGhost() {
    // Both tests guard the index below, where the - 1 would otherwise wrap around.
    if (ghost_track.empty() || play_steps == 0) return;
    // Step 1 is entry 0. With 300 entries, step 500 is cut to 300 and gives entry 299, the last
    // one.
    const GhostStep& s = ghost_track[std::min(size_t(play_steps), ghost_track.size()) - 1];
    // Pale blue, and fainter while it is in the other plane.
    static const ColorTransform same_plane(0, 170, 0, 210, 40, 255, 0, 150);
    static const ColorTransform other_plane(0, 170, 0, 210, 40, 255, 0, 70);
    DrawAtlasSpriteTinted(float(PLAYER_SCREEN_X + s.x - player_x), float(PLAYER_SCREEN_Y + s.y - player_y), 32, 32,
                          PlayerFrame(s.frame, s.row), s.plane == current_plane ? same_plane : other_plane);
}
