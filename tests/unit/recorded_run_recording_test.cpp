// Recording: the recorder writes what the keyboard and the pads did as key
// events, and the run reader gives back the same key states frame by frame,
// from a finished file and from one cut off before its end line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/event_pump.h"
#include "null_platform/fake_sdl.h"
#include "platform/errors.h"
#include "platform/exit_stack.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/recorder.h"
#include "platform/run_file.h"
#include "tests/unit/platform_fixture.h"
#include "tools/replay/recorded_run.h"

#ifndef __SANITIZE_ADDRESS__
// Counts every allocation of the process, to show that recording allocates
// nothing per frame. (The sanitizer build has its own allocator.)
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* pointer, size_t size);
static int allocations = 0;
extern "C" void* malloc(size_t size) {
    ++allocations;
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    ++allocations;
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, size_t size) {
    ++allocations;
    return __libc_realloc(pointer, size);
}
#endif

namespace {

constexpr int PAD = fake_sdl::GAMEPAD_ID_BASE;
constexpr int FRAMES = 150;
constexpr int FRAME_TICKS = 10;

// Keyboard and pad input of the first frames, by frame; the pad holds some
// keys together with the keyboard.
void PushInputOf(int frame) {
    switch (frame) {
    case 0:
        fake_sdl::PushControllerAdded(0);
        fake_sdl::PushKeyDown(SDL_SCANCODE_RETURN);
        break;
    case 1:
        fake_sdl::PushKeyUp(SDL_SCANCODE_RETURN);
        break;
    case 3:
        fake_sdl::PushControllerButton(PAD, SDL_CONTROLLER_BUTTON_A, true);
        break;
    case 4:
        fake_sdl::PushKeyDown(SDL_SCANCODE_UP);
        fake_sdl::PushKeyDown(SDL_SCANCODE_UP, true);
        break;
    case 5:
        fake_sdl::PushControllerButton(PAD, SDL_CONTROLLER_BUTTON_A, false);
        break;
    case 7:
        fake_sdl::PushKeyUp(SDL_SCANCODE_UP);
        break;
    case 8:
        fake_sdl::PushControllerAxis(PAD, SDL_CONTROLLER_AXIS_LEFTX, -20000);
        fake_sdl::PushKeyDown(SDL_SCANCODE_A);  // a key the format has no name for
        break;
    case 9:
        fake_sdl::PushControllerButton(PAD, SDL_CONTROLLER_BUTTON_B, true);
        fake_sdl::PushControllerButton(PAD, SDL_CONTROLLER_BUTTON_B, false);
        break;
    case 10:
        fake_sdl::PushControllerAxis(PAD, SDL_CONTROLLER_AXIS_LEFTX, 0);
        fake_sdl::PushKeyUp(SDL_SCANCODE_A);
        break;
    case 12:
        fake_sdl::PushControllerButton(PAD, SDL_CONTROLLER_BUTTON_BACK, true);
        fake_sdl::PushControllerButton(PAD, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
        fake_sdl::PushKeyDown(SDL_SCANCODE_Q);
        break;
    case 13:
        fake_sdl::PushControllerRemoved(PAD);
        break;
    case 60:
        fake_sdl::PushKeyDown(SDL_SCANCODE_RIGHT);
        break;
    case 120:
        fake_sdl::PushKeyUp(SDL_SCANCODE_RIGHT);
        fake_sdl::PushKeyUp(SDL_SCANCODE_Q);
        break;
    default:
        break;
    }
}

// What the game can read in one frame: every key's state (without the
// repeat flag, which a run does not carry) and LastPressedKey.
struct FrameInput {
    std::array<uint8_t, 512> keys;
    int last_pressed;
    bool operator==(const FrameInput& other) const { return keys == other.keys && last_pressed == other.last_pressed; }
};

class RecordingTest : public testing::Test {
protected:
    void SetUp() override {
        platform_fixture::ResetPlatform(keys_);
        integer_scale = 1;
        last_mark = 0;
        path_ = "/tmp/obrisk-recording-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name() + ".run";
    }
    void TearDown() override { std::remove(path_.c_str()); }

    // One frame as NextFrame runs it: the clock moves on, then the poll.
    FrameInput Frame(int frame, int ticks = FRAME_TICKS) {
        last_mark += ticks;
        PushInputOf(frame);
        UpdateInput();
        FrameInput input{};
        for (int i = 0; i < 512; ++i) input.keys[i] = keys_[i] & 0x0F;
        input.last_pressed = LastPressedKey();
        return input;
    }
    std::vector<FrameInput> Play(int frames) {
        std::vector<FrameInput> inputs;
        for (int frame = 0; frame < frames; ++frame) inputs.push_back(Frame(frame));
        return inputs;
    }
    // The run replayed from its file as keyboard events alone.
    std::vector<FrameInput> Replay(const RecordedRun& run) {
        platform_fixture::ResetPlatform(keys_);
        integer_scale = 1;
        std::vector<FrameInput> inputs;
        size_t next = 0;
        for (int frame = 0; frame <= run.end_frame; ++frame) {
            for (; next < run.events.size() && run.events[next].frame == frame; ++next) {
                if (run.events[next].down)
                    fake_sdl::PushKeyDown(run.events[next].scancode);
                else
                    fake_sdl::PushKeyUp(run.events[next].scancode);
            }
            UpdateInput();
            FrameInput input{};
            for (int i = 0; i < 512; ++i) input.keys[i] = keys_[i] & 0x0F;
            input.last_pressed = LastPressedKey();
            inputs.push_back(input);
        }
        return inputs;
    }
    RecordedRun Read() {
        RecordedRun run;
        std::string error;
        EXPECT_TRUE(ReadRecordedRun(path_, run, error)) << error;
        return run;
    }
    std::string Text() {
        std::ifstream file(path_);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    uint8_t keys_[512];
    std::string path_;
};

// ExitProgram ends the process: the recording runs in a child.
using RecordingDeathTest = RecordingTest;

TEST_F(RecordingDeathTest, TheFinishedFileReplaysToTheSameKeyStates) {
    auto record = [this] {
        StartRecording(path_.c_str());
        Play(FRAMES);
        ExitProgram(0);
    };
    EXPECT_EXIT(record(), testing::ExitedWithCode(0), testing::StrEq(""));
    const std::string text = Text();
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "# Recorded run: key events by frame number (obrisk -record).\n");
    EXPECT_NE(text.find("\n4 down Up\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n8 down 4\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 8), "149 end\n");
    const RecordedRun run = Read();
    EXPECT_EQ(run.end_frame, FRAMES - 1);

    platform_fixture::ResetPlatform(keys_);
    integer_scale = 1;
    const std::vector<FrameInput> played = Play(FRAMES);
    const std::vector<FrameInput> replayed = Replay(run);
    ASSERT_EQ(replayed.size(), played.size());
    for (size_t frame = 0; frame < played.size(); ++frame) EXPECT_TRUE(replayed[frame] == played[frame]) << frame;
}

TEST_F(RecordingDeathTest, AFatalErrorStillEndsTheFileAtTheLastFramePlayed) {
    auto record = [this] {
        StartRecording(path_.c_str());
        Play(20);
        RaiseError("Broken.");
    };
    EXPECT_EXIT(record(), testing::ExitedWithCode(1), testing::HasSubstr("Broken."));
    EXPECT_EQ(Read().end_frame, 19);
    EXPECT_EQ(Text().substr(Text().size() - 7), "19 end\n");
}

TEST_F(RecordingDeathTest, AQuitInAPollEndsTheFileAtTheFrameBefore) {
    auto record = [this] {
        StartRecording(path_.c_str());
        Play(30);
        fake_sdl::PushKeyDown(SDL_SCANCODE_Z);
        fake_sdl::PushQuit();
        UpdateInput();
    };
    EXPECT_EXIT(record(), testing::ExitedWithCode(0), testing::StrEq(""));
    EXPECT_EQ(Read().end_frame, 29);
}

TEST_F(RecordingTest, AFileThatCannotBeCreatedIsAWarningAndPlayGoesOn) {
    path_ = "/nonexistent-folder/run.txt";
    StartRecording(path_.c_str());
    ASSERT_EQ(fake_sdl::message_boxes.size(), 2u);
    EXPECT_EQ(fake_sdl::message_boxes[0].title, "Obrisk - Warning");
    EXPECT_EQ(fake_sdl::message_boxes[0].text, "Warning: can't create recording file /nonexistent-folder/run.txt.");
    EXPECT_EQ(Frame(0).last_pressed, SDL_SCANCODE_RETURN);
}

// What a kill leaves: the file as the last flush wrote it.
TEST_F(RecordingTest, TheFileIsWrittenEveryHalfSecondAndACutOffFileEndsAtItsLastFlush) {
    StartRecording(path_.c_str());
    const std::vector<FrameInput> played = Play(48);
    EXPECT_TRUE(Read().events.empty()) << "written before half a second has passed";
    EXPECT_EQ(Read().end_frame, -1);
    Frame(48);
    Frame(49);  // 500 ms after the start
    RecordedRun run = Read();
    EXPECT_EQ(run.end_frame, 49);
    EXPECT_EQ(Text().substr(Text().size() - 10), "49 played\n");
    for (int frame = 50; frame < 120; ++frame) Frame(frame);
    run = Read();
    EXPECT_EQ(run.end_frame, 99);
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events.back().frame, 60);
    const std::vector<FrameInput> replayed = Replay(run);
    for (size_t frame = 0; frame < played.size(); ++frame) EXPECT_TRUE(replayed[frame] == played[frame]) << frame;
}

TEST_F(RecordingTest, SlowFramesLoseLessThanASecond) {
    for (int frame_ticks : {10, 33, 120, 400}) {
        StartRecording(path_.c_str());
        int flushed_at = last_mark;
        for (int frame = 0; frame < 40; ++frame) {
            Frame(frame, frame_ticks);
            if (Read().end_frame == frame) flushed_at = last_mark;
            // A kill in the next frame would lose what the file lacks.
            EXPECT_LT(last_mark + frame_ticks - flushed_at, 1000) << frame_ticks << " ms frames, frame " << frame;
        }
    }
}

TEST(RunLineTest, LinesReadBackAsWrittenAndMalformedOnesAreRejected) {
    struct LineCase {
        const char* text;
        RunLine line;
    };
    const LineCase cases[] = {
        {"12 down Left", {RUN_LINE_DOWN, 12, SDL_SCANCODE_LEFT}},
        {"0 up Space # comment", {RUN_LINE_UP, 0, SDL_SCANCODE_SPACE}},
        {"7 down 4", {RUN_LINE_DOWN, 7, SDL_SCANCODE_A}},
        {"99 played", {RUN_LINE_PLAYED, 99, 0}},
        {"2050 end", {RUN_LINE_END, 2050, 0}},
        {"   # only a comment", {RUN_LINE_BLANK, 0, 0}},
        {"", {RUN_LINE_BLANK, 0, 0}},
        {"12 down 0", {RUN_LINE_BAD, 0, 0}},
        {"12 down 512", {RUN_LINE_BAD, 0, 0}},
        {"12 down left", {RUN_LINE_BAD, 0, 0}},
        {"12 down", {RUN_LINE_BAD, 0, 0}},
        {"12 down Left Right", {RUN_LINE_BAD, 0, 0}},
        {"12 end Left", {RUN_LINE_BAD, 0, 0}},
        {"-1 end", {RUN_LINE_BAD, 0, 0}},
        {"x down Left", {RUN_LINE_BAD, 0, 0}},
        {"12x down Left", {RUN_LINE_BAD, 0, 0}},
        {"12 press Left", {RUN_LINE_BAD, 0, 0}},
    };
    for (const LineCase& c : cases) {
        const RunLine line = ParseRunLine(c.text);
        EXPECT_EQ(line.kind, c.line.kind) << c.text;
        if (line.kind == RUN_LINE_BAD || line.kind == RUN_LINE_BLANK) continue;
        EXPECT_EQ(line.frame, c.line.frame) << c.text;
        EXPECT_EQ(line.scancode, c.line.scancode) << c.text;
        char written[RUN_LINE_MAX];
        const int length = FormatRunLine(line, written);
        const std::string text = c.text;
        EXPECT_EQ(std::string(written, size_t(length)), text.substr(0, text.find(" #")) + "\n");
    }
}

#ifndef __SANITIZE_ADDRESS__
// The recorder's own work per frame, without the fakes, which allocate.
TEST_F(RecordingTest, RecordingAllocatesNothingPerFrame) {
    StartRecording(path_.c_str());
    const int before = allocations;
    for (int frame = 0; frame < 1000; ++frame) {
        last_mark += FRAME_TICKS;
        RecordKey(frame % 2 == 0, SDL_SCANCODE_LEFT);
        RecordKey(true, SDL_SCANCODE_A);
        RecordFrameEnd();
    }
    EXPECT_EQ(allocations, before);
    EXPECT_EQ(Read().end_frame, 999);
}
#endif

}  // namespace
