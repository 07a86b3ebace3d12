// obrisk-run-planner: turns a plan (a few high-level moves) into a recorded
// run by playing it through the real game code with the link-time fakes.
// It prints where the player is after each move (and how near the chasing
// pursuer came during it), so a route can be worked out move by move, and
// writes the key events of every frame to the run.
//
// Usage: obrisk-run-planner PLAN.txt RUN.txt
//
// Plan lines ('#' starts a comment):
//   title          press Return on the title screen and wait for play
//   go X [noauto]  walk towards world x X until it is reached; jumps by
//                  itself where a wall is ahead (not with noauto)
//   jump           press Up once, keeping the walking key
//   hold N         keep the keys as they are for N frames
//   wait N         let go of every key for N frames
//   ground         keep the keys until the player stands on the ground
//   below Y        keep the keys until the player's y is above Y (lower)
//   above Y        keep the keys until the player's y is below Y (higher)
//   shift | pickup | restart | giveup | anykey
//                  press Z, Down, Tab, Q or Space once
//   right | left | stop
//                  hold Right, hold Left, or let go of both (no frame runs)
//   until X        keep the keys until x passes X in the walking direction
//   jumpat X       keep the keys until the player stands at or past x X,
//                  then press Up once
//   airjump        keep the keys until the jump tops out, then press Up once
//   land Y         keep the keys until the player stands at height y Y
//   ending         keep the keys until the exit starts the ending
//   end N          run N more frames and mark the end of the run
#include <SDL_scancode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/checkpoints.h"
#include "game/ending.h"
#include "game/game_state.h"
#include "game/movement.h"
#include "game/sequence.h"
#include "tools/replay/run_driver.h"
#include "world/grid.h"

static std::vector<RunEvent> recorded;
static bool held[SDL_NUM_SCANCODES];
static std::vector<int> release_next;  // momentary presses to let go next frame
static int plan_line = 0;

[[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "plan line %d: %s (frame %d, x %d, y %d, plane %d, alive %d)\n", plan_line, why.c_str(),
                 run_frame, player_x, player_y, current_plane, player_alive);
    std::exit(1);
}

static void Set(int scancode, bool down, std::vector<RunEvent>& events) {
    if (held[scancode] == down) return;
    held[scancode] = down;
    events.push_back({run_frame, down, scancode});
}

static std::vector<RunEvent> pending;
static double closest;  // nearest the chasing pursuer came during the move

static void Step() {
    recorded.insert(recorded.end(), pending.begin(), pending.end());
    DriveFrame(pending);
    pending.clear();
    if (pursuer_awake && pursuer_timer == 0 && current_stage == STAGE_PLAY)
        closest = std::min(closest, std::hypot(double(player_x) - pursuer_x, double(player_y) - pursuer_y));
    // A press lasts one frame: the key goes up in the next frame's poll.
    for (int scancode : release_next) Set(scancode, false, pending);
    release_next.clear();
}

static void Press(int scancode) {
    Set(scancode, true, pending);
    release_next.push_back(scancode);
}

static void Walk(int direction) {
    Set(SDL_SCANCODE_RIGHT, direction > 0, pending);
    Set(SDL_SCANCODE_LEFT, direction < 0, pending);
}

static bool OnGround() { return PlayerHitsSolid(0, 1); }

static int Direction() { return held[SDL_SCANCODE_RIGHT] ? 1 : held[SDL_SCANCODE_LEFT] ? -1 : 0; }

static bool Passed(int x) { return Direction() < 0 ? player_x <= x : player_x >= x; }

static void Go(int target, bool auto_jump) {
    const int direction = target > player_x ? 1 : -1;
    int last_x = player_x, still = 0;
    while (direction > 0 ? player_x < target : player_x > target) {
        Walk(direction);
        if (auto_jump && PlayerHitsSolid(direction, 0)) {
            if (OnGround())
                Press(SDL_SCANCODE_UP);
            else if (air_jump_ready && player_vy > -0.05f)
                Press(SDL_SCANCODE_UP);
        }
        Step();
        if (!player_alive) Fail("died on the way");
        still = player_x == last_x ? still + 1 : 0;
        last_x = player_x;
        if (still > 300) Fail("stuck");
    }
}

template <typename Done>
static void KeepUntil(Done done, int limit, const char* what) {
    for (int i = 0; !done(); ++i) {
        if (i == limit) Fail(std::string("gave up waiting for ") + what);
        Step();
    }
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: obrisk-run-planner PLAN.txt RUN.txt\n");
        return 2;
    }
    std::ifstream plan(argv[1]);
    if (!plan) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    StartRunDriver();
    int end_frame = -1;
    std::string line;
    while (std::getline(plan, line)) {
        ++plan_line;
        std::istringstream words(line.substr(0, line.find('#')));
        std::string move, option;
        int n = 0;
        if (!(words >> move)) continue;
        closest = 1e9;
        words >> n >> option;
        if (move == "title") {
            Press(SDL_SCANCODE_RETURN);
            KeepUntil([] { return current_stage == STAGE_PLAY; }, 5000, "play");
        } else if (move == "go") {
            Go(n, option != "noauto");
        } else if (move == "jump") {
            Press(SDL_SCANCODE_UP);
            Step();
        } else if (move == "hold") {
            for (int i = 0; i < n; ++i) Step();
        } else if (move == "wait") {
            Walk(0);
            for (int i = 0; i < n; ++i) Step();
        } else if (move == "ground") {
            Step();
            KeepUntil(OnGround, 2000, "the ground");
        } else if (move == "below") {
            KeepUntil([n] { return player_y > n; }, 2000, "the player to go down");
        } else if (move == "above") {
            KeepUntil([n] { return player_y < n; }, 2000, "the player to go up");
        } else if (move == "shift" || move == "pickup" || move == "restart" || move == "giveup" || move == "anykey") {
            Press(move == "shift"     ? SDL_SCANCODE_Z
                  : move == "pickup"  ? SDL_SCANCODE_DOWN
                  : move == "restart" ? SDL_SCANCODE_TAB
                  : move == "giveup"  ? SDL_SCANCODE_Q
                                      : SDL_SCANCODE_SPACE);
            Step();
        } else if (move == "right" || move == "left" || move == "stop") {
            Walk(move == "right" ? 1 : move == "left" ? -1 : 0);
        } else if (move == "until") {
            KeepUntil([n] { return Passed(n); }, 3000, "the player to pass x");
        } else if (move == "jumpat") {
            KeepUntil([n] { return OnGround() && Passed(n); }, 3000, "the take-off point");
            Press(SDL_SCANCODE_UP);
            Step();
        } else if (move == "airjump") {
            KeepUntil([] { return !OnGround() && player_vy >= 0; }, 3000, "the top of the jump");
            Press(SDL_SCANCODE_UP);
            Step();
        } else if (move == "land") {
            KeepUntil([n] { return OnGround() && player_y == n; }, 3000, "the landing");
        } else if (move == "ending") {
            KeepUntil([] { return current_stage == STAGE_ENDING; }, 5000, "the ending");
        } else if (move == "end") {
            Walk(0);
            for (int i = 0; i < n; ++i) Step();
            end_frame = run_frame - 1;
        } else {
            Fail("unknown move " + move);
        }
        std::printf(
            "%4d %-8s frame %5d  x %5d y %4d  plane %d alive %d ring %d energy %4d checkpoint %d "
            "pursuer (%.0f, %.0f)%s",
            plan_line, move.c_str(), run_frame, player_x, player_y, current_plane, player_alive, has_ring, energy,
            checkpoint_index, pursuer_x, pursuer_y, pursuer_awake ? " awake" : "");
        if (closest < 1e9) std::printf(" closest %.0f", closest);
        std::printf("\n");
    }
    // The header names the plan by its file name only, so a run made from
    // any folder gets the same header as the committed one.
    const std::string plan_path = argv[1];
    std::ofstream out(argv[2]);
    out << "# Recorded run: key events by frame number (made with obrisk-run-planner from "
        << plan_path.substr(plan_path.find_last_of('/') + 1) << ").\n";
    for (const RunEvent& event : recorded) {
        out << event.frame << (event.down ? " down " : " up ") << RunKeyName(event.scancode) << "\n";
    }
    if (end_frame >= 0) out << end_frame << " end\n";
    return 0;
}
