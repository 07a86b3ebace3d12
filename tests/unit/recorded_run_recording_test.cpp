// Recording: the recorder writes what the keyboard and the pads did as key
// events, and the run reader gives back the same key states frame by frame,
// from a finished file and from one cut off before its end line.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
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
#include "platform/os.h"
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
    EXPECT_EQ(fake_sdl::message_boxes[0].text,
              "Warning: can't create recording file /nonexistent-folder/run.txt: No such file or directory. "
              "This run is not recorded.");
    EXPECT_EQ(Frame(0).last_pressed, SDL_SCANCODE_RETURN);
}

// Writes that fail: the file-size limit stands in for a full disk (SIGXFSZ
// ignored, as the program's signal set-up does), /dev/full for a disk with
// no room at all, and a pipe whose reader has gone. Each gives one warning
// with the file's name and the reason; play goes on, and what the file holds
// replays up to its last whole line.
TEST_F(RecordingDeathTest, AWriteThatFailsWarnsOnceAndPlayGoesOn) {
    auto record = [this](rlim_t limit, int rounds) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit file_size = {limit, limit};
        setrlimit(RLIMIT_FSIZE, &file_size);
        StartRecording(path_.c_str());
        for (int round = 0; round < rounds; ++round) Play(FRAMES);
        std::fprintf(stderr, "played on\n");
        ExitProgram(0);
    };
    const std::string warning = "Obrisk - Warning: can't write recording file " + path_ +
                                ": File too large. The rest of the run is not recorded.\n";
    const std::string hint = "Obrisk - Info: To disable these warnings use -nowarn command-line argument.\n";
    // Every key event of 150 frames, ten times over: far more than the limit.
    EXPECT_EXIT(record(1000, 10), testing::ExitedWithCode(0), testing::StrEq(warning + hint + "played on\n"));
    const std::string text = Text();
    ASSERT_EQ(text.size(), 1000u);
    EXPECT_NE(text.back(), '\n') << "the limit falls inside a line";
    const RecordedRun run = Read();
    EXPECT_TRUE(run.cut_off);
    const std::string whole = text.substr(0, text.rfind('\n'));
    EXPECT_EQ(run.end_frame, std::atoi(whole.substr(whole.rfind('\n') + 1).c_str()));
    platform_fixture::ResetPlatform(keys_);
    integer_scale = 1;
    std::vector<FrameInput> played;
    for (int round = 0; round < 10; ++round) {
        const std::vector<FrameInput> inputs = Play(FRAMES);
        played.insert(played.end(), inputs.begin(), inputs.end());
    }
    const std::vector<FrameInput> replayed = Replay(run);
    ASSERT_LE(replayed.size(), played.size());
    for (size_t frame = 0; frame < replayed.size(); ++frame) EXPECT_TRUE(replayed[frame] == played[frame]) << frame;
    // Only the end line fails to go out: the program is ending, so stderr
    // says it instead of a box, and the file ends at its last flush.
    EXPECT_EXIT(record(RLIM_INFINITY, 1), testing::ExitedWithCode(0), testing::StrEq("played on\n"));
    const size_t end_line = std::string("149 end\n").size();
    EXPECT_EXIT(record(Text().size() - end_line, 1), testing::ExitedWithCode(0),
                testing::StrEq("played on\n" + warning));
    EXPECT_EQ(Read().end_frame, FRAMES - 1);
    EXPECT_TRUE(Read().cut_off);
}

TEST_F(RecordingDeathTest, ADiskWithNoRoomOrAClosedPipeIsAWarningNotADeath) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    close(pipe_ends[0]);
    const std::string closed_pipe = "/dev/fd/" + std::to_string(pipe_ends[1]);
    struct ErrorCase {
        std::string path;
        const char* reason;
    };
    const ErrorCase cases[] = {{"/dev/full", "No space left on device"}, {closed_pipe, "Broken pipe"}};
    for (const ErrorCase& c : cases) {
        auto record = [&c] {
            std::signal(SIGPIPE, SIG_IGN);
            StartRecording(c.path.c_str());
            for (int frame = 0; frame < 200; ++frame) {
                last_mark += FRAME_TICKS;
                RecordKey(true, SDL_SCANCODE_LEFT);
                UpdateInput();
            }
            std::fprintf(stderr, "played on\n");
            ExitProgram(0);
        };
        EXPECT_EXIT(record(), testing::ExitedWithCode(0),
                    testing::StrEq("Obrisk - Warning: can't write recording file " + c.path + ": " + c.reason +
                                   ". The rest of the run is not recorded.\n"
                                   "Obrisk - Info: To disable these warnings use -nowarn command-line argument.\n"
                                   "played on\n"))
            << c.path;
    }
    close(pipe_ends[1]);
}

// Two programs recording into one file: the second is refused, and the
// first one's file stays whole.
TEST_F(RecordingDeathTest, ASecondRecorderOfOneFileIsRefused) {
    OsCreateProblem problem = OS_CREATE_IN_USE;
    const OsFile first = OsCreateOwnFile(path_.c_str(), RUN_HEADER_START, &problem);
    ASSERT_NE(first, OS_NO_FILE);
    const std::string first_text = std::string(RUN_HEADER_START) + " (the first recording)\n5 played\n";
    ASSERT_EQ(OsWrite(first, first_text.data(), first_text.size(), 0), long(first_text.size()));
    auto record = [this] {
        StartRecording(path_.c_str());
        Play(60);
        ExitProgram(0);
    };
    EXPECT_EXIT(record(), testing::ExitedWithCode(0),
                testing::StartsWith("Obrisk - Warning: recording file " + path_ +
                                    " is being recorded into by another program. This run is not recorded.\n"));
    EXPECT_EQ(Text(), first_text);
    OsClose(first);
    // Once the first has finished, the file is free again.
    EXPECT_EXIT(record(), testing::ExitedWithCode(0), testing::StrEq(""));
    EXPECT_EQ(Read().end_frame, 59);
}

// Recording empties a file only when it holds a recording (or nothing): the
// game's own files, or any other, are left as they were, and play goes on.
TEST_F(RecordingDeathTest, AFileThatIsNoRecordingIsLeftAsItWas) {
    struct FileCase {
        std::string text;
        bool recorded;
    };
    const FileCase cases[] = {
        {std::string("\0\0\2\0\0\0\0\0\0\0\0\0\0\4\0\4\x20\x28", 18), false},  // a texture's header
        {"ID3\4\0\0\0\0\0\0", false},                                          // music
        {"notes\n", false},
        {"# Recorded run", false},  // cut off before it says what it is
        {"", true},
        {"# Recorded run: key events by frame number (obrisk -record).\n5 played\n", true},
        {"# Recorded run: key events by frame number (made with obrisk-run-planner from a.plan)\n", true},
    };
    auto record = [this] {
        StartRecording(path_.c_str());
        Play(60);
        ExitProgram(0);
    };
    for (const FileCase& c : cases) {
        std::ofstream(path_, std::ios::binary) << c.text;
        if (c.recorded) {
            EXPECT_EXIT(record(), testing::ExitedWithCode(0), testing::StrEq("")) << c.text;
            EXPECT_EQ(Read().end_frame, 59) << c.text;
        } else {
            EXPECT_EXIT(record(), testing::ExitedWithCode(0),
                        testing::StrEq("Obrisk - Warning: won't record into " + path_ +
                                       ": it is not a recorded run, and recording would empty it. This run is not "
                                       "recorded.\nObrisk - Info: To disable these warnings use -nowarn command-line "
                                       "argument.\n"))
                << c.text;
            EXPECT_EQ(Text(), c.text);
        }
    }
}

// A FIFO that no program reads would hold up the start for good: it is
// refused at once.
TEST_F(RecordingTest, AFifoThatNoProgramReadsIsRefused) {
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    StartRecording(path_.c_str());
    ASSERT_EQ(fake_sdl::message_boxes.size(), 2u);
    EXPECT_EQ(fake_sdl::message_boxes[0].text, "Warning: can't create recording file " + path_ +
                                                   ": it is a pipe that no program reads. This run is not recorded.");
    EXPECT_EQ(Frame(0).last_pressed, SDL_SCANCODE_RETURN);
}

// A reader that stops taking the recording never holds up play: once the
// pipe and the recorder's buffer are full, the recording ends with a
// warning, and the reader still gets whole lines up to there.
TEST_F(RecordingDeathTest, APipeThatStopsDrainingEndsTheRecordingNotPlay) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    fcntl(pipe_ends[1], F_SETPIPE_SZ, 4096);
    const std::string path = "/dev/fd/" + std::to_string(pipe_ends[1]);
    auto record = [&path] {
        StartRecording(path.c_str());
        for (int frame = 0; frame < 4000; ++frame) {
            last_mark += FRAME_TICKS;
            for (int key = 0; key < 4; ++key) RecordKey(key % 2 == 0, SDL_SCANCODE_LEFT);
            UpdateInput();
        }
        std::fprintf(stderr, "played on\n");
        ExitProgram(0);
    };
    EXPECT_EXIT(record(), testing::ExitedWithCode(0),
                testing::StrEq("Obrisk - Warning: the program reading recording file " + path +
                               " stopped reading. The rest of the run is not recorded.\n"
                               "Obrisk - Info: To disable these warnings use -nowarn command-line argument.\n"
                               "played on\n"));
    close(pipe_ends[1]);
    std::string text(1 << 16, '\0');
    text.resize(size_t(std::max<ssize_t>(read(pipe_ends[0], &text[0], text.size()), 0)));
    close(pipe_ends[0]);
    ASSERT_FALSE(text.empty());
    RecordedRun run;
    std::string error;
    EXPECT_TRUE(ParseRecordedRun(text.data(), text.size(), path, run, error)) << error;
    EXPECT_GT(run.end_frame, 0);
}

// What a kill leaves: the file as the last flush wrote it.
TEST_F(RecordingTest, TheFileIsWrittenEveryHalfSecondAndACutOffFileEndsAtItsLastFlush) {
    StartRecording(path_.c_str());
    const std::vector<FrameInput> played = Play(48);
    // Nothing written before half a second has passed: no run yet.
    RecordedRun header_only;
    std::string error;
    EXPECT_FALSE(ReadRecordedRun(path_, header_only, error));
    EXPECT_EQ(error, path_ + ":2: the file ends before its first frame: there is no run to replay");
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
    const std::string first_path = path_;
    for (int frame_ticks : {10, 33, 120, 400}) {
        // A file of its own each time: the last recording still holds its file.
        path_ = first_path + "." + std::to_string(frame_ticks);
        StartRecording(path_.c_str());
        int flushed_at = last_mark;
        for (int frame = 0; frame < 40; ++frame) {
            Frame(frame, frame_ticks);
            RecordedRun run;
            std::string error;
            if (ReadRecordedRun(path_, run, error) && run.end_frame == frame) flushed_at = last_mark;
            // A kill in the next frame would lose what the file lacks.
            EXPECT_LT(last_mark + frame_ticks - flushed_at, 1000) << frame_ticks << " ms frames, frame " << frame;
        }
        std::remove(path_.c_str());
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
