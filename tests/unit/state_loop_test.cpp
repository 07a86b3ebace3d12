#include "platform/state_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "game/sequence.h"
#include "null_platform/fake_gl.h"
#include "null_platform/fake_sdl.h"
#include "platform/exit_stack.h"
#include "platform/input.h"

namespace {

void PrintState() { std::fputs(current_state == TitleState ? "[title]" : "[other]", stderr); }

// The loop runs the state it is handed, the title screen as main hands it,
// whose first frame polls the quit; the exit stack then enters the loop a
// second time, which is fatal.
TEST(StateLoopDeathTest, RunsTheTitleFirstAndCannotBeEnteredTwice) {
    auto run = [] {
        fake_gl::Reset();
        static uint8_t keys[512] = {};
        key_states = keys;
        key_state_count = 512;
        std::atexit(PrintState);
        AtExit([] { StartStateLoop(TitleState); });
        fake_sdl::PushQuit();
        StartStateLoop(TitleState);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: Entry point func called twice!\n[title]"));
}

}  // namespace
