/*
 * Runs the whole start-up against the fake SDL, mixer and GL, then compares the calls and values
 * they recorded with what is expected. Successful runs happen inside the test process and are
 * judged by the fakes' records and the globals StartUp fills. Runs that must exit happen in a
 * child process, where only the exit code and stderr reach the parent, so the child prints its own
 * call list there. The shared kStartupCalls is the yardstick for both: complete for a success, cut
 * off after the last call reached for a failure.
 */
#include "app/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>

#include "platform/input.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "tests/unit/startup_fixture.h"
#include "world/tiles.h"

using namespace startup_fixture;

namespace {

TEST_F(StartupTest, BringsThePlatformUpInOrderAndShowsTheWindow) {
    StartUp(1, plain_argv);
    EXPECT_EQ(fake_sdl::calls, kStartupCalls);
    EXPECT_EQ(fake_sdl::init_flags,
              uint32_t(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_NOPARACHUTE));
    EXPECT_EQ(fake_sdl::window_title, "Obrisk");
    EXPECT_EQ(fake_sdl::window_x, int(SDL_WINDOWPOS_UNDEFINED));
    EXPECT_EQ(fake_sdl::window_y, int(SDL_WINDOWPOS_UNDEFINED));
    EXPECT_EQ(fake_sdl::window_w, 768);
    EXPECT_EQ(fake_sdl::window_h, 512);
    // The window is created hidden, and SDL_ShowWindow comes near the end of kStartupCalls, so it
    // stays unseen until graphics and audio are up.
    EXPECT_EQ(fake_sdl::window_flags, uint32_t(SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
    EXPECT_EQ(fake_sdl::min_w, 768);
    EXPECT_EQ(fake_sdl::min_h, 512);
    EXPECT_EQ(fake_sdl::gl_attributes,
              (std::vector<std::pair<int, int>>{{SDL_GL_CONTEXT_MAJOR_VERSION, 3},
                                                {SDL_GL_CONTEXT_MINOR_VERSION, 3},
                                                {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY}}));
    EXPECT_EQ(glewExperimental, GL_TRUE);
    EXPECT_EQ(fake_gl::calls.front(), "glewInit");
    EXPECT_EQ(fake_mix::init_flags, MIX_INIT_MP3 | MIX_INIT_OGG);
    EXPECT_EQ(fake_mix::open_frequency, 44100);
    EXPECT_EQ(fake_mix::open_format, AUDIO_S16LSB);
    EXPECT_EQ(fake_mix::open_channels, 2);
    EXPECT_EQ(fake_mix::open_chunk_size, 2048);
    // An interval of 0 means buffer swaps do not wait for the display's vertical retrace.
    EXPECT_EQ(fake_sdl::swap_interval, 0);
    EXPECT_EQ(fake_sdl::cursor_toggle, 0);
    EXPECT_TRUE(fake_sdl::message_boxes.empty());
    EXPECT_EQ(window, fake_sdl::Window());
    EXPECT_EQ(gl_context, fake_sdl::Context());
    // This has to be an ASSERT: the next line walks key_states by this count, and a wrong one
    // could take it outside the array.
    ASSERT_EQ(key_state_count, 512);
    EXPECT_TRUE(std::all_of(key_states, key_states + key_state_count, [](uint8_t state) { return state == 0; }));
    // The blank atlas written by SetUp must arrive whole: 1024 x 1024 pixels of 4 bytes are
    // 4194304 bytes.
    EXPECT_EQ(fake_gl::atlas_pixels.size(), 1024u * 1024 * 4);
    // Id 0 is the empty tile, so a single nonzero id is enough to show that grid 0 holds a map.
    EXPECT_TRUE(std::any_of(std::begin(tile_grids[0]), std::end(tile_grids[0]), [](uint8_t id) { return id != 0; }));
}

TEST_F(StartupTest, RecordOptionStartsARecordingOnceTheWindowIsShown) {
    char record[] = "-record", name[] = "run.txt";
    char* argv[] = {program_name, record, name, nullptr};
    StartUp(3, argv);
    EXPECT_EQ(fake_sdl::calls, kStartupCalls);
    EXPECT_TRUE(fake_sdl::message_boxes.empty());
    FILE* file = std::fopen("run.txt", "r");
    ASSERT_NE(file, nullptr) << "no recording file";
    char first_line[80] = {};
    // The file is read back in the process that records it, so the header must have reached it by
    // the time StartUp returns. The buffer takes up to 79 characters, enough for the line and its
    // line break.
    EXPECT_NE(std::fgets(first_line, sizeof first_line, file), nullptr);
    EXPECT_STREQ(first_line, "# Recorded run: key events by frame number (obrisk -record).\n");
    std::fclose(file);
    // TearDown removes only the atlas, and rmdir fails on a folder that still holds a file.
    std::remove("run.txt");
}

TEST_F(StartupTest, RecordOptionWithoutAFileNameIsAWarning) {
    char record[] = "-record";
    char* argv[] = {program_name, record, nullptr};
    StartUp(2, argv);
    // One warning makes two boxes: its own text, then the hint about -nowarn that kChannelWarning
    // also contains.
    ASSERT_EQ(fake_sdl::message_boxes.size(), 2u);
    EXPECT_EQ(fake_sdl::message_boxes[0].text, "Warning: -record needs a file name.");
}

struct SoundCase {
    const char* name;
    const char* argument;
    bool silent;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class NoSoundTest : public StartupTest, public testing::WithParamInterface<SoundCase> {};

// --no-sound chooses SDL's silent driver before the mixer starts SDL's
// audio; anything else leaves the choice to SDL.
TEST_P(NoSoundTest, ChoosesTheSilentDriverBeforeTheMixerStarts) {
    const SoundCase& c = GetParam();
    // argv needs writable characters and the case holds a literal, so the argument is copied. The
    // copy must outlive the StartUp call.
    std::string argument = c.argument;
    char* argv[] = {program_name, argument.data(), nullptr};
    StartUp(2, argv);
    std::vector<std::string> expected = kStartupCalls;
    // The extra call goes directly before Mix_Init, which makes 16 expected calls instead of 15.
    // Setting the variable any later in the sequence would fail the comparison.
    if (c.silent) expected.insert(std::find(expected.begin(), expected.end(), "Mix_Init"), "SDL_setenv");
    EXPECT_EQ(fake_sdl::calls, expected);
    using Environment = std::map<std::string, std::string>;
    const Environment silent = {{"SDL_AUDIODRIVER", "dummy"}};
    // The whole map is compared, so a loud case also fails if any variable at all was set.
    EXPECT_EQ(fake_sdl::environment, c.silent ? silent : Environment{});
}

// The near misses pin the match: a longer argument and one in other letter case must both leave
// the driver alone.
INSTANTIATE_TEST_SUITE_P(Arguments, NoSoundTest,
                         testing::Values(SoundCase{"NoSound", "--no-sound", true},
                                         SoundCase{"NoSoundWithMore", "--no-sounds", false},
                                         SoundCase{"OtherCase", "--No-Sound", false},
                                         SoundCase{"Nowarn", "-nowarn", false}),
                         [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

// Boxes stay in front of the game's window: it owns them, when they are
// shown on the main thread.
TEST_F(StartupTest, BoxesAfterStartUpAreOwnedByTheWindowOnTheMainThread) {
    StartUp(1, plain_argv);
    ShowWarning("on the main thread");
    // Joining before the checks keeps the list of boxes from being read while the other thread
    // still adds to it.
    std::thread([] { ShowInfo("on another thread"); }).join();
    // ShowWarning accounts for the first two boxes, the warning and its hint, and ShowInfo for the
    // third.
    ASSERT_EQ(fake_sdl::message_boxes.size(), 3u);
    EXPECT_EQ(fake_sdl::message_boxes[0].owner, fake_sdl::Window());
    EXPECT_EQ(fake_sdl::message_boxes[1].owner, fake_sdl::Window());
    EXPECT_EQ(fake_sdl::message_boxes[2].owner, nullptr);
}

// One way for start-up to fail. The arrange member is a plain function pointer, so the lambdas in
// the table cannot capture anything. The released member lists the clean-up calls in the order
// they must happen, and reason stays empty for steps that print nothing before the box.
struct FailCase {
    const char* name;
    void (*arrange)();
    const char* message;
    const char* last_call;  // the last start-up call made before the failure
    std::vector<std::string> released;
    const char* reason = "";  // SDL's reason on stderr, before the box
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

// gtest runs the *DeathTest suites first, so their children never inherit
// the in-process start-up above.
class StartupFailureDeathTest : public StartupTest, public testing::WithParamInterface<FailCase> {};

// Everything pushed so far is released newest first, and nothing later in
// the sequence is attempted.
TEST_P(StartupFailureDeathTest, ReleasesWhatExistsNewestFirst) {
    const FailCase& c = GetParam();
    // Only the child runs this, so the failure it arranges never touches the fakes of the parent.
    auto start = [&c] {
        c.arrange();
        // Exit handlers run in reverse order of registration. Registering this one before StartUp
        // makes it run after any handler StartUp adds, so the printed list includes the clean-up
        // calls.
        std::atexit(PrintCalls);
        StartUp(1, plain_argv);
    };
    // Copies the sequence up to and including last_call; the + 1 is there because the end of a
    // range is exclusive. For AudioOpen that gives 9 calls, then the box, then 4 releases, 14 in
    // all. The name must occur in kStartupCalls, and of a repeated name the first occurrence
    // counts.
    std::vector<std::string> calls(kStartupCalls.begin(),
                                   std::find(kStartupCalls.begin(), kStartupCalls.end(), c.last_call) + 1);
    // The box comes before the releases, so the player reads the message while the window, if
    // there is one, still exists.
    calls.push_back("SDL_ShowSimpleMessageBox");
    calls.insert(calls.end(), c.released.begin(), c.released.end());
    // StrEq compares everything the child wrote to stderr, so a stray line fails the case too. The
    // message is wrapped in std::string because two plain character pointers cannot be added.
    EXPECT_EXIT(start(), testing::ExitedWithCode(1),
                testing::StrEq(c.reason + std::string("Obrisk - Error: ") + c.message + "\n" + Joined(calls)));
}

// The cases follow the order of start-up, so the released list grows from nothing to five calls.
INSTANTIATE_TEST_SUITE_P(
    Steps, StartupFailureDeathTest,
    testing::Values(FailCase{"SdlInit",
                             [] {
                                 // A step that fails is not undone itself: SDL_Quit is absent here
                                 // and first appears in the next case, where SDL_Init has
                                 // succeeded.
                                 fake_sdl::failing = {"SDL_Init"};
                                 fake_sdl::video_driver = "";
                             },
                             "SDL init failed.",
                             "SDL_Init",
                             {},
                             "Obrisk: SDL video driver none; SDL_Init: fake SDL error\n"},
                    FailCase{"Window",
                             [] { fake_sdl::failing = {"SDL_CreateWindow"}; },
                             "Window init failed.",
                             "SDL_CreateWindow",
                             {"SDL_Quit"},
                             "Obrisk: SDL video driver fake; SDL_CreateWindow: fake SDL error\n"},
                    FailCase{
                        "Context",
                        [] { fake_sdl::failing = {"SDL_GL_CreateContext"}; },
                        "OpenGL 3.3 (compatibility profile) context init failed: your videodriver is too old or your "
                        "videocard is too crappy.",
                        "SDL_GL_CreateContext",
                        {"SDL_DestroyWindow", "SDL_Quit"},
                        "Obrisk: SDL video driver fake; SDL_GL_CreateContext: fake SDL error\n"},
                    // No display: SDL falls back to its offscreen driver, whose
                    // context GLEW's GLX build cannot use.
                    FailCase{"Glew",
                             [] {
                                 // The fake GL records glewInit in its own list, so the last call
                                 // seen on the SDL side is still the creation of the context.
                                 fake_gl::failing = {"glewInit"};
                                 fake_sdl::video_driver = "offscreen";
                             },
                             "GLEW init failed.",
                             "SDL_GL_CreateContext",
                             {"SDL_GL_DeleteContext", "SDL_DestroyWindow", "SDL_Quit"},
                             "Obrisk: SDL video driver offscreen (no window system found: no X11 or Wayland display); "
                             "glewInit: fake GLEW error\n"},
                    FailCase{"GlErrorAfterGlew",
                             [] { fake_gl::pending_errors = {GL_INVALID_ENUM}; },
                             "Error at line 1174",
                             "SDL_GL_CreateContext",
                             {"SDL_GL_DeleteContext", "SDL_DestroyWindow", "SDL_Quit"}},
                    FailCase{"MixerPlugins",
                             [] { fake_sdl::failing = {"Mix_Init"}; },
                             "SDL mixer plugin init failed.",
                             "Mix_Init",
                             {"SDL_GL_DeleteContext", "SDL_DestroyWindow", "SDL_Quit"}},
                    FailCase{"AudioOpen",
                             [] { fake_sdl::failing = {"Mix_OpenAudio"}; },
                             "Audio channel opening failed.",
                             "Mix_OpenAudio",
                             {"Mix_Quit", "SDL_GL_DeleteContext", "SDL_DestroyWindow", "SDL_Quit"}},
                    FailCase{"Graphics",
                             [] { std::remove("texture"); },
                             "Can't load `texture`.",
                             "SDL_GL_SetSwapInterval",
                             {"Mix_CloseAudio", "Mix_Quit", "SDL_GL_DeleteContext", "SDL_DestroyWindow", "SDL_Quit"}}),
    [](const testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

const char kChannelWarning[] =
    "Obrisk - Warning: can't allocate 64 audio channels. 16 allocated.\n"
    "Obrisk - Info: To disable these warnings use -nowarn command-line argument.\n";

using StartupDeathTest = StartupTest;

// The -nowarn decision is taken once per process: each run gets a fresh child.
TEST_F(StartupDeathTest, ShortChannelCountWarnsUnlessSilenced) {
    // The threadsafe style starts the test program afresh for each child, where the default style
    // would fork and hand down whatever this process has already decided.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto start = [](int argc, char** argv) {
        fake_mix::allocate_result = 16;
        StartUp(argc, argv);
        // A short channel count is not fatal, so StartUp returns, and EXPECT_EXIT needs the child
        // to end by itself. Code 0 tells this ending from the 1 of a fatal error.
        std::exit(0);
    };
    EXPECT_EXIT(start(1, plain_argv), testing::ExitedWithCode(0), testing::StrEq(kChannelWarning));
    EXPECT_EXIT(start(2, nowarn_argv), testing::ExitedWithCode(0), testing::StrEq(""));
}

}  // namespace
