/*
 * Replays a recorded run frame by frame through the run driver and tallies the outcome by
 * comparing the game's global state before and after each frame. Two formatters then turn the
 * finished verdict into a sentence or a JSON object, without touching the game again.
 */
#include "tools/replay/run_verdict.h"

#include <SDL_scancode.h>

#include <cstdio>

#include "game/play_state.h"
#include "game/run_clock.h"
#include "game/sequence.h"
#include "platform/input.h"
#include "tools/replay/run_driver.h"
#include "world/grid.h"

RunVerdict VerifyRun(const RecordedRun& run, std::vector<GhostStep>* track) {
    RunVerdict verdict;
    verdict.cut_off = run.cut_off;
    if (track) track->clear();
    StartRunDriver();
    size_t next = 0;
    while (run_frame <= run.end_frame) {
        // Sampled before the frame runs, because the frame can change the stage: one that enters
        // play is left out of the counts and the track, one that goes from play to the ending is
        // in both.
        const bool in_play = current_stage == STAGE_PLAY;
        const bool was_alive = player_alive;
        const uint8_t plane_before = current_plane;
        DriveRunFrame(run, next);
        ForgetFakeCalls();
        if (!in_play) continue;
        // Play's frame read the keys at its start; they stand until the next.
        if (KeyPressed(SDL_SCANCODE_TAB)) {
            // Tested first, so that a Tab frame which also revives the player or changes the plane
            // counts as a restart alone.
            ++verdict.restarts;
        } else if (was_alive && !player_alive) {
            ++verdict.deaths;
        } else if (!was_alive && player_alive) {
            // A retry needs many frames dead, a shift a live player: a frame
            // has one or the other.
            ++verdict.retries;
        } else if (current_plane != plane_before) {
            ++verdict.plane_shifts;
        }
        if (track) track->push_back(GhostStepOfPlay());
        if (current_stage == STAGE_ENDING) {
            verdict.reached_ending = true;
            break;
        }
    }
    // The counter already stands one past the last frame driven: with end_frame 500 and no ending,
    // the loop stops at 501 and 500 is reported.
    verdict.frame = run_frame - 1;
    verdict.play_steps = play_steps;
    return verdict;
}

std::string VerdictLine(const std::string& name, const RunVerdict& v) {
    std::string line = name + ": ";
    line += v.reached_ending ? "reached the ending at frame " : "did not reach the ending; it ended at frame ";
    line += std::to_string(v.frame) + ", game time " + FormatGameTime(v.play_steps);
    line += " (deaths " + std::to_string(v.deaths) + ", retries " + std::to_string(v.retries) + ", restarts " +
            std::to_string(v.restarts) + ", plane shifts " + std::to_string(v.plane_shifts) + ")";
    if (v.cut_off) line += "; the file was cut off";
    return line;
}

static std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string VerdictJson(const std::string& name, const RunVerdict& v) {
    return "{\"run\":" + JsonString(name) + ",\"reached_ending\":" + (v.reached_ending ? "true" : "false") +
           ",\"frame\":" + std::to_string(v.frame) + ",\"game_time\":\"" + FormatGameTime(v.play_steps) +
           "\",\"steps\":" + std::to_string(v.play_steps) + ",\"deaths\":" + std::to_string(v.deaths) +
           ",\"retries\":" + std::to_string(v.retries) + ",\"restarts\":" + std::to_string(v.restarts) +
           ",\"plane_shifts\":" + std::to_string(v.plane_shifts) + ",\"cut_off\":" + (v.cut_off ? "true" : "false") +
           "}";
}
