#pragma once
#include <string>
#include <vector>

#include "game/ghost.h"
#include "tools/replay/recorded_run.h"

// What a recorded run proves: whether it reaches the ending, when, in what
// game time (game/run_clock.h), and what happened on the way.
struct RunVerdict {
    bool reached_ending = false;
    int frame = -1;      // the frame the ending started in, or the run's last frame
    int play_steps = 0;  // the game time, in hundredths of a second
    int deaths = 0;      // the player went down (given up with Q too)
    int retries = 0;     // play went on from a save after a death
    int restarts = 0;    // Tab started play again from the start
    int plane_shifts = 0;
    bool cut_off = false;  // the file had no end line
};

// Plays the run on the null platform, as fast as it goes, until the ending
// starts or the run ends; with `track`, also takes the player's step of each
// step of play, the ghost's track.
RunVerdict VerifyRun(const RecordedRun& run, std::vector<GhostStep>* track = nullptr);

// The verdict as one line of words, and as one JSON object, for the run
// named `name`.
std::string VerdictLine(const std::string& name, const RunVerdict& verdict);
std::string VerdictJson(const std::string& name, const RunVerdict& verdict);
