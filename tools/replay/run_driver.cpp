/*
 * Plays a recorded run through the fakes, without a window. After StartRunDriver, DriveRunFrame
 * picks the events of `run_frame` and DriveFrame pushes them before SequenceFrame runs, so that
 * frame can see them.
 */
#include "tools/replay/run_driver.h"

#include <SDL_scancode.h>

#include <cstdint>
#include <cstring>

#include "game/game_state.h"
#include "game/sequence.h"
#include "null_platform/fake_calls.h"
#include "null_platform/fake_gl.h"
#include "null_platform/fake_mixer.h"
#include "null_platform/fake_sdl.h"
#include "platform/input.h"
#include "world/tiles.h"

int run_frame = 0;

static uint8_t run_key_states[SDL_NUM_SCANCODES];

void StartRunDriver() {
    fake_sdl::Reset();
    fake_mix::Reset();
    fake_gl::Reset();
    std::memset(run_key_states, 0, sizeof run_key_states);
    key_states = run_key_states;
    key_state_count = sizeof run_key_states;
    ParseLevelMaps();
    ResetPlay();
    StartSequence();
    run_frame = 0;
}

void DriveFrame(const std::vector<RunEvent>& events) {
    for (const RunEvent& event : events) {
        if (event.down)
            fake_sdl::PushKeyDown(event.scancode);
        else
            fake_sdl::PushKeyUp(event.scancode);
    }
    SequenceFrame();
    // Counted after the frame has run, so the frame just played is run_frame - 1.
    ++run_frame;
}

void DriveRunFrame(const RecordedRun& run, size_t& next) {
    std::vector<RunEvent> events;
    // Needs sorted events and `next` at 0 when the run starts: an event whose frame has passed
    // never matches again and holds back those behind it.
    for (; next < run.events.size() && run.events[next].frame == run_frame; ++next) events.push_back(run.events[next]);
    DriveFrame(events);
}

void ForgetFakeCalls() {
    fake_calls::log.clear();
    fake_sdl::calls.clear();
    fake_sdl::delays.clear();
    fake_gl::calls.clear();
    fake_gl::draws.clear();
    fake_gl::uniforms.clear();
    fake_mix::plays.clear();
    fake_mix::music_calls.clear();
    fake_mix::music_volume_calls.clear();
}
