// Replays the recorded runs in tests/data/runs through the real game code,
// frame by frame, and checks that the things a player would see happen, in
// order and under their conditions. Each event is reported with its frame.
#include "tools/replay/recorded_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/ending.h"
#include "game/game_state.h"
#include "game/sequence.h"
#include "platform/input.h"
#include "tests/play_shot.h"
#include "tools/replay/run_driver.h"
#include "world/grid.h"
#include "world/tiles.h"

namespace {

// The ring's cell in plane 0, in world pixels.
constexpr int RING_X = 66 * 16, RING_Y = 29 * 16;

bool AtStart(const PlayShot& s) { return s.player_x == PLAYER_START_X && s.player_y == PLAYER_START_Y; }

int RingTile() {
    const uint8_t plane = current_plane;
    current_plane = 0;
    const int tile = TileAt(RING_X, RING_Y);
    current_plane = plane;
    return tile;
}

// Cells of plane 0 that the map makes crumbling floor and that are not.
int BrokenFloors() {
    int broken = 0;
    ForEachMapCell(level_maps[0], [&broken](int column, int row, char c) {
        if (c == tile_alphabet[TILE_CRUMBLE]) broken += tile_grids[0][column * GRID_ROWS + row] != TILE_CRUMBLE;
    });
    return broken;
}

struct Replay {
    std::vector<std::string> events;
    std::vector<std::pair<int, std::string>> timed;  // each event with its frame
    PlayShot at_ring{};                              // the state in the frame the ring was taken
};

// What changed between two frames, as a player would name it. Conditions
// that belong to an event are checked where it happens.
void Detect(const PlayShot& was, const PlayShot& now, Replay& replay) {
    std::vector<std::string>& events = replay.events;
    const std::string at = " at frame " + std::to_string(run_frame - 1);
    if (was.stage == STAGE_TITLE && now.stage == STAGE_TITLE && LastPressedKey() != 0 &&
        (events.empty() || events.back() != "title key"))
        events.push_back("title key");
    if (was.stage == STAGE_INTRO && now.stage == STAGE_PLAY) {
        events.push_back("play begins");
        EXPECT_TRUE(AtStart(now)) << at;
        EXPECT_EQ(message_index, MESSAGE_START) << at;
    }
    if (was.stage != STAGE_PLAY && was.stage != STAGE_ENDING) return;
    if (!was.has_ring && now.has_ring && now.stage == STAGE_PLAY) {
        events.push_back("ring taken");
        replay.at_ring = now;
        EXPECT_EQ(RingTile(), TILE_EMPTY) << "the ring left the level" << at;
    }
    if (!was.pursuer_awake && now.pursuer_awake) events.push_back("pursuer awake");
    if (now.checkpoint_index > was.checkpoint_index) {
        events.push_back("checkpoint " + std::to_string(was.checkpoint_index));
        if (was.checkpoint_index == 1) {
            EXPECT_GT(now.player_y, 734) << "checkpoint 1 by the caves" << at;
        }
        EXPECT_EQ(now.current_plane, was.checkpoint_index == 2 ? 1 : 0) << "checkpoint " << was.checkpoint_index << at;
    }
    if (now.current_plane != was.current_plane && now.stage == STAGE_PLAY)
        events.push_back("shift to plane " + std::to_string(now.current_plane));
    if (was.player_alive && !now.player_alive) {
        events.push_back("death");
        EXPECT_LE(std::hypot(double(player_x) - pursuer_x, double(player_y) - pursuer_y), 16.0)
            << "caught by the pursuer" << at;
    }
    // A restart puts the player at the start with the start's upward speed.
    const bool restarted = was.stage == STAGE_PLAY && AtStart(now) && !AtStart(was) && player_vy == -0.3f;
    if (restarted) {
        events.push_back("restart");
        EXPECT_FALSE(now.has_ring) << at;
        EXPECT_EQ(RingTile(), TILE_RING) << "the ring is back in the level" << at;
        EXPECT_EQ(BrokenFloors(), 0) << "the crumbling floors are whole again" << at;
        EXPECT_EQ(now.checkpoint_index, 0) << at;
        EXPECT_FALSE(now.pursuer_awake) << at;
        EXPECT_EQ(pursuer_x, PURSUER_START_X) << at;
    } else if (!was.player_alive && now.player_alive) {
        events.push_back("retry");
        const PlayShot& saved = replay.at_ring;
        EXPECT_EQ(now.player_x, saved.player_x) << "back where the ring was taken" << at;
        EXPECT_EQ(now.player_y, saved.player_y) << at;
        EXPECT_TRUE(now.has_ring) << "the ring is held again" << at;
        EXPECT_EQ(now.current_plane, saved.current_plane) << at;
        EXPECT_EQ(energy, ENERGY_MAX) << at;
        EXPECT_FALSE(now.pursuer_awake) << "the pursuer sleeps again" << at;
        EXPECT_EQ(pursuer_x, PURSUER_START_X) << at;
        EXPECT_EQ(pursuer_y, PURSUER_START_Y) << at;
    }
    if (was.stage == STAGE_PLAY && now.stage == STAGE_ENDING) {
        events.push_back("exit touched");
        EXPECT_EQ(TileAt(player_x + 16, player_y + 24), TILE_EXIT) << at;
    }
    if (was.ending_frame < ENDING_LAST_FRAME && now.ending_frame >= ENDING_LAST_FRAME && now.stage == STAGE_ENDING)
        events.push_back("closing picture");
}

// Plays a run file to its end frame and names what happened, frame by frame.
Replay Play(const char* file) {
    RecordedRun run;
    std::string error;
    Replay replay;
    if (!ReadRecordedRun(std::string(RUNS_DIR) + "/" + file, run, error)) {
        ADD_FAILURE() << error;
        return replay;
    }
    EXPECT_GE(run.end_frame, 0) << file << " has no end";
    StartRunDriver();
    size_t next = 0;
    PlayShot was = TakePlayShot();
    while (run_frame <= run.end_frame) {
        std::vector<RunEvent> frame_events;
        for (; next < run.events.size() && run.events[next].frame == run_frame; ++next)
            frame_events.push_back(run.events[next]);
        DriveFrame(frame_events);
        const PlayShot now = TakePlayShot();
        const size_t before = replay.events.size();
        Detect(was, now, replay);
        for (size_t i = before; i < replay.events.size(); ++i) {
            std::printf("%-16s frame %5d  %s\n", file, run_frame - 1, replay.events[i].c_str());
            replay.timed.push_back({run_frame - 1, replay.events[i]});
        }
        was = now;
    }
    return replay;
}

struct RunCase {
    const char* file;
    std::vector<std::pair<int, std::string>> events;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.file; }

class RecordedRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RecordedRunTest, EventsHappenInOrderAtTheirFrames) { EXPECT_EQ(Play(GetParam().file).timed, GetParam().events); }

const RunCase run_cases[] = {
    {"finish.run",
     {{0, "title key"},
      {555, "play begins"},
      {1269, "ring taken"},
      {1620, "pursuer awake"},
      {2196, "checkpoint 0"},
      {2882, "checkpoint 1"},
      {3991, "shift to plane 1"},
      {4018, "checkpoint 2"},
      {4617, "shift to plane 0"},
      {4791, "exit touched"},
      {6346, "closing picture"}}},
    {"surface.run",
     {{0, "title key"},
      {555, "play begins"},
      {1269, "ring taken"},
      {1620, "pursuer awake"},
      {2196, "checkpoint 0"},
      {3671, "shift to plane 1"},
      {4297, "shift to plane 0"},
      {4472, "exit touched"},
      {6027, "closing picture"}}},
    {"death_retry.run",
     {{0, "title key"},
      {555, "play begins"},
      {1269, "ring taken"},
      {1620, "pursuer awake"},
      {1875, "death"},
      {1930, "retry"}}},
    {"restart.run", {{0, "title key"}, {555, "play begins"}, {1269, "ring taken"}, {1356, "restart"}}},
    {"restart_finish.run",
     {{0, "title key"},
      {555, "play begins"},
      {1269, "ring taken"},
      {1620, "pursuer awake"},
      {2196, "checkpoint 0"},
      {2838, "restart"},
      {3562, "ring taken"},
      {3913, "pursuer awake"},
      {4489, "checkpoint 0"},
      {5175, "checkpoint 1"},
      {6284, "shift to plane 1"},
      {6311, "checkpoint 2"},
      {6910, "shift to plane 0"},
      {7084, "exit touched"},
      {8639, "closing picture"}}},
};

INSTANTIATE_TEST_SUITE_P(Runs, RecordedRunTest, ::testing::ValuesIn(run_cases),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
