#include "tools/replay/run_driver.h"

#include <cstdint>
#include <cstring>

#include "game/ending.h"
#include "game/game_state.h"
#include "game/intro.h"
#include "game/title.h"
#include "platform/input.h"
#include "tests/fakes/fake_gl.h"
#include "tests/fakes/fake_mixer.h"
#include "tests/fakes/fake_sdl.h"
#include "world/tiles.h"

RunStage run_stage = RunStage::TITLE;
int run_frame = 0;

static uint8_t run_key_states[512];

void StartRunDriver() {
    fake_sdl::Reset();
    fake_mix::Reset();
    fake_gl::Reset();
    std::memset(run_key_states, 0, sizeof run_key_states);
    key_states = run_key_states;
    key_state_count = sizeof run_key_states;
    ParseLevelMaps();
    EnterTitle();
    run_stage = RunStage::TITLE;
    run_frame = 0;
}

void DriveFrame(const std::vector<RunEvent>& events) {
    for (const RunEvent& event : events) {
        if (event.down)
            fake_sdl::PushKeyDown(event.scancode);
        else
            fake_sdl::PushKeyUp(event.scancode);
    }
    switch (run_stage) {
    case RunStage::TITLE:
        if (TitleFrame()) {
            run_stage = RunStage::INTRO;
            StartIntro();
        }
        break;
    case RunStage::INTRO:
        if (!IntroFrame()) {
            FinishIntro();
            run_stage = RunStage::PLAY;
        }
        break;
    case RunStage::PLAY:
        if (!GameFrame()) run_stage = RunStage::ENDING;
        break;
    case RunStage::ENDING:
        EndingFrame();
        break;
    }
    ++run_frame;
}
