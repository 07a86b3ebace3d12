// obrisk-soak: plays the real program sequence through the fakes, frame by
// frame, with seeded random keys, and checks play's invariants after every
// frame. An episode starts the program afresh, often replays a recorded run
// up to a random frame so that random play also starts deep in the level, and
// ends some frames after the exit, or after a random length.
//
// Usage: obrisk-soak [--frames N] [--seed S] [--seeds K]
// plays N frames (default 300000) for each of the seeds S to S + K - 1.
#include <SDL_scancode.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/ending.h"
#include "tests/soak/play_invariants.h"
#include "tools/replay/recorded_run.h"
#include "tools/replay/run_driver.h"

namespace {

// The position of a name here is also its index in the array of runs that ReadRuns fills, and
// failure messages use it to name the run.
const char* const RUN_FILES[] = {"finish.run", "surface.run", "death_retry.run", "restart.run"};
constexpr int RUN_COUNT = sizeof RUN_FILES / sizeof RUN_FILES[0];

// splitmix64: the same keys for a seed on every machine.
uint64_t random_state = 0;

// Steps the state by a fixed amount and mixes a copy of it. The unsigned arithmetic wraps by
// definition, which keeps the sequence equal everywhere.
uint64_t NextRandom() {
    uint64_t z = (random_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Gives 0 to n - 1; n must be above 0. Each call uses up one random number, so adding or
// reordering calls changes what every seed plays.
int Below(int n) { return int(NextRandom() % uint64_t(n)); }
bool OneIn(int n) { return Below(n) == 0; }

// The random player: holds a direction for stretches, taps the other keys
// for one frame each.
int held_key = -1;
int hold_frames = 0;
// The keys tapped in the last frame, which the next call of RandomKeys releases.
std::vector<int> tapped;

// Forgets the held keys without sending their release, so it belongs right after the program has
// been started afresh.
void ResetRandomPlayer() {
    held_key = -1;
    hold_frames = 0;
    tapped.clear();
}

// A key already tapped in this frame is not pressed again, so each press gets one release.
void Tap(std::vector<RunEvent>& events, int scancode) {
    for (int key : tapped)
        if (key == scancode) return;
    events.push_back({run_frame, true, scancode});
    tapped.push_back(scancode);
}

// Releases come before presses: a key tapped in two frames running goes up and then down again,
// and so makes a new press.
void RandomKeys(std::vector<RunEvent>& events) {
    for (int key : tapped) events.push_back({run_frame, false, key});
    tapped.clear();
    // Tested before it is lowered, so a stretch lasts one frame longer than the number drawn: 5
    // gives 6 frames, and the range is 6 to 155. A reset value of 0 picks at once.
    if (hold_frames-- <= 0) {
        if (held_key >= 0) events.push_back({run_frame, false, held_key});
        // 55 in 100 picks go right, 25 left and 20 hold nothing: 60 means left, 80 means none. The
        // lean to the right carries the player towards the checkpoints.
        const int pick = Below(100);
        held_key = pick < 55 ? SDL_SCANCODE_RIGHT : pick < 80 ? SDL_SCANCODE_LEFT : -1;
        if (held_key >= 0) events.push_back({run_frame, true, held_key});
        hold_frames = 5 + Below(150);
    }
    // The rarer a key, the longer play runs between its uses; Tab is the rarest because it throws
    // away the progress made.
    if (OneIn(12)) Tap(events, SDL_SCANCODE_UP);
    if (OneIn(30)) Tap(events, SDL_SCANCODE_DOWN);
    if (OneIn(200)) Tap(events, SDL_SCANCODE_Z);
    if (OneIn(400)) Tap(events, SDL_SCANCODE_RETURN);
    if (OneIn(4000)) Tap(events, SDL_SCANCODE_Q);
    if (OneIn(6000)) Tap(events, SDL_SCANCODE_TAB);
}

struct Tally {
    long long frames = 0, play_frames = 0, episodes = 0, rings = 0, deaths = 0, retries = 0, checkpoints = 0,
              shifts = 0, restarts = 0, endings = 0;
};

// Reads events off the difference between two shots. Its frame count is also what ends Soak, so it
// must run once for each frame.
void Count(const PlayShot& was, const PlayShot& now, bool tab, Tally& tally) {
    ++tally.frames;
    if (now.stage == STAGE_PLAY) ++tally.play_frames;
    // Counted before the return below, because the frame that enters the ending is no longer in
    // play.
    if (was.stage == STAGE_PLAY && now.stage == STAGE_ENDING) ++tally.endings;
    if (was.stage != STAGE_PLAY || now.stage != STAGE_PLAY) return;
    if (tab) ++tally.restarts;
    // Requires a living player before the frame, so a ring that came with a retry's loaded save
    // would not count as picked up.
    if (!was.has_ring && now.has_ring && !tab && was.player_alive) ++tally.rings;
    if (was.player_alive && !now.player_alive) ++tally.deaths;
    // Tab revives a dead player too, but that is a restart and not a retry.
    if (!was.player_alive && now.player_alive && !tab) ++tally.retries;
    if (now.checkpoint_index > was.checkpoint_index) ++tally.checkpoints;
    if (now.current_plane != was.current_plane && !tab) ++tally.shifts;
}

// Looks at presses only; the release one frame later would otherwise mark that frame as a restart
// too.
bool HasTab(const std::vector<RunEvent>& events) {
    for (const RunEvent& event : events)
        if (event.down && event.scancode == SDL_SCANCODE_TAB) return true;
    return false;
}

// Plays `frames` frames for one seed; false after a broken invariant.
bool Soak(uint64_t seed, long long frames, const RecordedRun* runs, Tally& tally) {
    // Seeded once for all episodes, so repeating a later episode means playing the seed from its
    // start.
    random_state = seed;
    std::vector<RunEvent> events;
    while (tally.frames < frames) {
        StartRunDriver();
        ResetRandomPlayer();
        ++tally.episodes;
        // Draws 0 to 5: 0 to 3 choose a recorded run, 4 and 5 leave run null.
        const int run_index = Below(RUN_COUNT + 2);  // a third of the episodes start from the title
        const RecordedRun* run = run_index < RUN_COUNT ? &runs[run_index] : nullptr;
        // Frames below cut follow the recording; a cut of 0 plays none of it.
        const int cut = run ? Below(run->end_frame + 1) : 0;
        // One episode in eight stays 20 frames past the ending's last frame, to see it hold there;
        // the others leave after 60 to 259 frames.
        const int ending_frames = OneIn(8) ? ENDING_LAST_FRAME + 20 : 60 + Below(200);
        // Counted from the cut, so a late cut still leaves 2000 to 9999 frames for random play.
        const int episode_frames = cut + 2000 + Below(8000);
        size_t next = 0;
        // -1 until the ending is reached, then the ending frames left to play; 0 ends the episode.
        int ending_left = -1;
        while (tally.frames < frames && run_frame < episode_frames && ending_left != 0) {
            events.clear();
            if (run_frame < cut) {
                for (; next < run->events.size() && run->events[next].frame == run_frame; ++next)
                    events.push_back(run->events[next]);
            } else {
                RandomKeys(events);
            }
            const bool tab = HasTab(events);
            // Must be taken before DriveFrame, and the second shot after it, or the two would not
            // enclose the frame.
            const PlayShot was = TakePlayShot();
            DriveFrame(events);
            ForgetFakeCalls();
            const PlayShot now = TakePlayShot();
            const std::string broken = BrokenInvariant(was, now, tab);
            if (!broken.empty()) {
                // run_frame has already moved on, so the frame just played is one less.
                std::fprintf(stderr, "obrisk-soak: seed %llu, soak frame %lld, frame %d of episode %lld (%s%s%d): %s\n",
                             (unsigned long long)seed, tally.frames, run_frame - 1, tally.episodes,
                             run ? RUN_FILES[run_index] : "random", run ? " up to frame " : " from frame ", cut,
                             broken.c_str());
                return false;
            }
            Count(was, now, tab, tally);
            // Set and lowered in the same frame, so the first ending frame counts: 60 gives 60
            // frames in all.
            if (now.stage == STAGE_ENDING && ending_left < 0) ending_left = ending_frames;
            if (ending_left > 0) --ending_left;
        }
    }
    return true;
}

bool ReadRuns(RecordedRun* runs) {
    for (int i = 0; i < RUN_COUNT; ++i) {
        std::string error;
        if (!ReadRecordedRun(std::string(RUNS_DIR) + "/" + RUN_FILES[i], runs[i], error)) {
            std::fprintf(stderr, "obrisk-soak: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

// Takes a whole decimal number from 0 up: "12" passes, while "", "12x" and "-1" fail. The value is
// written even on failure, so callers must stop then.
bool ParseCount(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    long long frames = 300000, first_seed = 1, seeds = 1;
    for (int i = 1; i < argc; ++i) {
        long long* target = std::strcmp(argv[i], "--frames") == 0  ? &frames
                            : std::strcmp(argv[i], "--seed") == 0  ? &first_seed
                            : std::strcmp(argv[i], "--seeds") == 0 ? &seeds
                                                                   : nullptr;
        // The check for a missing value comes before ++i, which steps onto the value and so keeps
        // the loop from reading it as an option.
        if (!target || i + 1 == argc || !ParseCount(argv[++i], *target)) {
            std::fprintf(stderr, "usage: obrisk-soak [--frames N] [--seed S] [--seeds K]\n");
            return 2;
        }
    }
    static RecordedRun runs[RUN_COUNT];
    if (!ReadRuns(runs)) return 1;
    for (long long seed = first_seed; seed < first_seed + seeds; ++seed) {
        const auto start = std::chrono::steady_clock::now();
        // A new tally for each seed, because Soak stops when its frame count reaches the limit.
        Tally tally;
        // The first broken seed ends the program with 1; wrong arguments give 2.
        if (!Soak(uint64_t(seed), frames, runs, tally)) return 1;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "seed %lld: %lld frames (%lld in play) in %.1f s, %lld episodes, %lld rings, %lld deaths, "
            "%lld retries, %lld checkpoints, %lld shifts, %lld restarts, %lld endings\n",
            seed, tally.frames, tally.play_frames, seconds, tally.episodes, tally.rings, tally.deaths, tally.retries,
            tally.checkpoints, tally.shifts, tally.restarts, tally.endings);
    }
    return 0;
}
