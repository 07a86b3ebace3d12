/*
 * Checks sound loading, panning and the music fade against a fake SDL and a fake mixer, which
 * record calls and can be told to fail by path or function name. The music state is global, so the
 * fixture resets it before each test. SetMusic states which track is wanted; UpdateMusicFade, run
 * once a frame, then moves music_fade by frame_delta, changes the track once the fade has gone
 * below zero and passes the resulting volume to the mixer. Load failures end the process, so those
 * tests run the load in a child process.
 */
#include "audio/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sound_names.h"
#include "null_platform/fake_calls.h"
#include "null_platform/fake_mixer.h"
#include "null_platform/fake_sdl.h"
#include "platform/frame.h"

namespace {

class AudioTest : public testing::Test {
protected:
    // The globals outlive a test: a track left in playing_music would make the next test start
    // with a fade-out instead of from silence.
    void SetUp() override {
        fake_sdl::Reset();
        fake_mix::Reset();
        wanted_music = nullptr;
        playing_music = nullptr;
        music_fade = 0;
        music_volume = 1.0f;
        frame_delta = 10;
    }
    // One fade step after a frame of dt ticks; returns the volume passed.
    int Step(int dt) {
        // The delta has to be set first, because UpdateMusicFade reads it to advance the fade.
        frame_delta = dt;
        UpdateMusicFade();
        // Taking the last entry needs at least one recorded call, which holds because the fade
        // passes a volume even in frames without music.
        return fake_mix::music_volume_calls.back();
    }
};

TEST_F(AudioTest, LoadSoundStreamsTheFileIntoTheMixer) {
    Mix_Chunk* sound = LoadSound("audio/door.wav");
    ASSERT_NE(sound, nullptr);
    EXPECT_STREQ(fake_mix::PathOf(sound), "audio/door.wav");
    EXPECT_EQ(fake_sdl::rw_mode, "rb");
    // A non-zero value tells the mixer to close the stream itself once it has read the sound, so
    // the loader must not close it again.
    EXPECT_EQ(fake_mix::free_source, 1);
    Mix_Music* music = LoadMusic("audio/wind.mp3");
    ASSERT_NE(music, nullptr);
    EXPECT_STREQ(fake_mix::PathOf(music), "audio/wind.mp3");
    EXPECT_EQ(fake_mix::loaded_paths, (std::vector<std::string>{"audio/door.wav", "audio/wind.mp3"}));
}

// The build names the sound files from audio/sounds.txt, the game and the
// generator from sound_names: both must list the same files.
TEST(SoundNamesTest, TheBuildListsTheSameSoundsAsTheCode) {
    // SOURCE_DIR has to be a string literal for the two parts to be joined at compile time.
    std::ifstream list(SOURCE_DIR "/audio/sounds.txt");
    ASSERT_TRUE(list) << SOURCE_DIR "/audio/sounds.txt";
    std::vector<std::string> listed;
    // getline drops the line break and still returns a last line without one. A blank line would
    // become an empty name and fail the comparison.
    for (std::string name; std::getline(list, name);) listed.push_back(name);
    // Compares whole vectors, so order and duplicates count as well as the names.
    EXPECT_EQ(listed, std::vector<std::string>(sound_names, sound_names + SOUND_COUNT));
}

using AudioDeathTest = AudioTest;

// EXPECT_EXIT runs its statement in a child process, so the exit doesn't end the test and nothing
// the load changes reaches the fakes here. StrEq compares the complete error output: one extra
// line would fail it.
TEST_F(AudioDeathTest, LoadFailuresNameThePathAsOpened) {
    fake_sdl::failing = {"audio/door.wav", "audio/wind.mp3"};
    EXPECT_EXIT(LoadSound("audio/door.wav"), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: Can't load sound file `audio/door.wav`.\n"));
    EXPECT_EXIT(LoadMusic("audio/wind.mp3"), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: Can't load music file `audio/wind.mp3`.\n"));
    // This replaces the list of failing paths. The file now opens and the mixer's own load fails,
    // which has to give the same message with the same path.
    fake_sdl::failing = {"Mix_LoadWAV_RW"};
    EXPECT_EXIT(LoadSound("audio/blip.wav"), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: Can't load sound file `audio/blip.wav`.\n"));
}

// A file of no size (a device such as /dev/zero, a pipe) or over the limit
// is not loaded: it could fill the memory and never end.
TEST_F(AudioDeathTest, FilesWithoutASizeOrOverTheLimitAreLoadErrors) {
    // The sizes are empty, unknown (SDL reports -1) and one byte over the limit. A braced list in
    // a range-for needs one common type, so AUDIO_FILE_MAX + 1 must be a long long like the
    // others.
    for (const long long size : {0LL, -1LL, AUDIO_FILE_MAX + 1}) {
        fake_sdl::file_sizes = {{"audio/door.wav", size}, {"audio/wind.mp3", size}};
        EXPECT_EXIT(LoadSound("audio/door.wav"), testing::ExitedWithCode(1),
                    testing::StrEq("Obrisk - Error: Can't load sound file `audio/door.wav`.\n"))
            << size;
        EXPECT_EXIT(LoadMusic("audio/wind.mp3"), testing::ExitedWithCode(1),
                    testing::StrEq("Obrisk - Error: Can't load music file `audio/wind.mp3`.\n"))
            << size;
    }
    // The limit itself is still accepted, so the check is for sizes above it.
    fake_sdl::file_sizes = {{"audio/door.wav", AUDIO_FILE_MAX}, {"audio/wind.mp3", AUDIO_FILE_MAX}};
    EXPECT_NE(LoadSound("audio/door.wav"), nullptr);
    EXPECT_NE(LoadMusic("audio/wind.mp3"), nullptr);
    // This counts the two successful loads alone, as the failing ones ran in child processes.
    EXPECT_EQ(fake_sdl::rw_closes, 0) << "the mixer closes the streams it is given";
}

// Neither is opened: a FIFO that nobody writes to would hold up the start
// for good, and a device need not end.
TEST_F(AudioDeathTest, APipeOrADeviceIsALoadErrorAtOnce) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/obrisk-audio-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/door.wav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A loader that opened the FIFO would hang the test rather than fail it.
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        EXPECT_EXIT(LoadSound(path.c_str()), testing::ExitedWithCode(1),
                    testing::StrEq("Obrisk - Error: Can't load sound file `" + path + "`.\n"));
        EXPECT_EXIT(LoadMusic(path.c_str()), testing::ExitedWithCode(1),
                    testing::StrEq("Obrisk - Error: Can't load music file `" + path + "`.\n"));
    }
    // rmdir removes only an empty folder, so the FIFO has to go first.
    std::remove(fifo.c_str());
    rmdir(folder);
}

struct PanCase {
    float dx, dy;
    int left, right;
};

// GoogleTest finds this by argument type and prints the position instead of the raw bytes of the
// struct.
void PrintTo(const PanCase& c, std::ostream* os) { *os << "at (" << c.dx << ", " << c.dy << ")"; }

// AudioTest brings the reset and WithParamInterface the parameter; the latter isn't itself a test
// class, so there is a single test base.
class PanningTest : public AudioTest, public testing::WithParamInterface<PanCase> {};

TEST_P(PanningTest, EachEarFallsWithTheSquaredDistance) {
    const PanCase& c = GetParam();
    Mix_Chunk* sound = LoadSound("audio/break.wav");
    PlaySoundAt(sound, c.dx, c.dy);
    // An assertion rather than an expectation, because the lines below index the first play.
    ASSERT_EQ(fake_mix::plays.size(), 1u);
    EXPECT_EQ(fake_mix::plays[0].chunk, sound);
    EXPECT_EQ(fake_mix::plays[0].left, c.left);
    EXPECT_EQ(fake_mix::plays[0].right, c.right);
}

INSTANTIATE_TEST_SUITE_P(Positions, PanningTest,
                         testing::Values(PanCase{0, 0, 204, 204}, PanCase{0, 1, 113, 113}, PanCase{0, 2, 48, 48},
                                         PanCase{0, 4, 14, 14}, PanCase{0.5f, 0, 127, 255}, PanCase{-0.5f, 0, 255, 127},
                                         PanCase{3, -1, 17, 30}));

TEST_F(AudioTest, PlaySoundIsCentredAndUndoesEarlierPanning) {
    Mix_Chunk* sound = LoadSound("audio/roar.wav");
    PlaySoundAt(sound, 0, 4);
    PlaySound(sound);
    ASSERT_EQ(fake_mix::plays.size(), 2u);
    // Full level is 255, louder than the 204 of PlaySoundAt at distance zero, where each ear is
    // half a unit away.
    EXPECT_EQ(fake_mix::plays[1].left, 255);
    EXPECT_EQ(fake_mix::plays[1].right, 255);
}

// Panned after its start, the sound's first chunk could be mixed at full
// level.
TEST_F(AudioTest, TheChannelIsPannedBeforeTheSoundStarts) {
    Mix_Chunk* sound = LoadSound("audio/dirtstep.wav");
    // Takes channel 0, so the sound under test must go to channel 1. That shows the channel found
    // is the one panned and played. The log is cleared afterwards to leave just the calls of
    // PlaySoundAt.
    PlaySound(sound);
    fake_calls::log.clear();
    PlaySoundAt(sound, 0, 4);
    // The -1 asks for a free channel in any group; in the last call, 0 means no repeats and -1 no
    // time limit.
    EXPECT_EQ(fake_calls::log, (std::vector<fake_calls::Call>{{"Mix_GroupAvailable", {-1}},
                                                              {"Mix_SetPanning", {1, 14, 14}},
                                                              {"Mix_PlayChannelTimed", {1, 0, -1}}}));
}

// With no channel to be had, neither function may pan or play, and no error is raised. A CallIndex
// of -1 means the call was not made.
TEST_F(AudioTest, SoundWithoutAFreeChannelIsDropped) {
    fake_sdl::failing = {"Mix_GroupAvailable"};
    PlaySound(LoadSound("audio/tp1.wav"));
    PlaySoundAt(LoadSound("audio/tp2.wav"), 1, 1);
    EXPECT_TRUE(fake_mix::plays.empty());
    EXPECT_EQ(fake_sdl::CallIndex("Mix_SetPanning"), -1);
}

// Wanted and playing track are both null, hence equal, so the fade stays at 0 and doesn't run
// below it.
TEST_F(AudioTest, WithoutMusicTheVolumeIsZeroEveryFrame) {
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Step(10), 0);
        EXPECT_EQ(music_fade, 0);
    }
    EXPECT_TRUE(fake_mix::music_calls.empty());
}

TEST_F(AudioTest, NewTrackStartsAfterOneFrameAndFadesIn) {
    Mix_Music* wind = LoadMusic("audio/wind.mp3");
    SetMusic(wind);
    EXPECT_EQ(Step(10), -2);  // -10 ticks: the mixer keeps its volume
    EXPECT_EQ(music_fade, -10);
    EXPECT_EQ(fake_mix::music_volume, MIX_MAX_VOLUME);
    // The fade was below zero at the start of this step, so the track starts and the fade returns
    // to 0.
    EXPECT_EQ(Step(10), 0);
    EXPECT_EQ(fake_mix::music_calls, std::vector<std::string>{"play"});
    EXPECT_EQ(fake_mix::music_played, wind);
    EXPECT_EQ(fake_mix::music_loops, -1);
    // The volume is music_fade * 127 / 500, truncated: 10 gives 2.54 and so 2, 20 gives 5, 30
    // gives 7 and 40 gives 10.
    const std::vector<int> rising = {2, 5, 7, 10};
    for (int expected : rising) EXPECT_EQ(Step(10), expected);
    // The four steps above brought the fade to 40; 46 more of 10 ticks make 500, where it stays.
    for (int frame = 0; frame < 46; ++frame) Step(10);
    EXPECT_EQ(music_fade, 500);
    EXPECT_EQ(fake_mix::music_volume, 127);
    EXPECT_EQ(Step(10), 127);
    EXPECT_EQ(music_fade, 500);
}

TEST_F(AudioTest, FrameLongerThanTheFadeIsCappedOnTheNextFrame) {
    Mix_Music* wind = LoadMusic("audio/wind.mp3");
    SetMusic(wind);
    Step(10);
    Step(10);
    // The volume is limited at once, as 700 would give 177, but music_fade keeps the excess until
    // the next step.
    EXPECT_EQ(Step(700), 127);
    EXPECT_EQ(music_fade, 700);
    EXPECT_EQ(Step(10), 127);
    EXPECT_EQ(music_fade, 500);
}

TEST_F(AudioTest, NullRequestFadesOutThenHalts) {
    Mix_Music* wind = LoadMusic("audio/wind.mp3");
    // Setting both pointers stands for a track already running, without going through its start.
    playing_music = wanted_music = wind;
    music_fade = 500;
    SetMusic(nullptr);
    // 400 of 500 are left, and 400 * 127 / 500 = 101.6 becomes 101.
    EXPECT_EQ(Step(100), 101);
    for (int frame = 0; frame < 4; ++frame) Step(100);
    EXPECT_EQ(music_fade, 0);
    EXPECT_TRUE(fake_mix::music_calls.empty());
    // Reaching 0 doesn't halt the track yet: this step takes the fade below zero, and the one
    // after it halts.
    Step(100);
    EXPECT_EQ(music_fade, -100);
    EXPECT_EQ(Step(100), 0);
    EXPECT_EQ(fake_mix::music_calls, std::vector<std::string>{"halt"});
    EXPECT_EQ(playing_music, nullptr);
    EXPECT_EQ(music_fade, 0);
}

TEST_F(AudioTest, SwitchingTracksFadesTheOldOneOutFirst) {
    Mix_Music* first = LoadMusic("audio/first.mp3");
    Mix_Music* second = LoadMusic("audio/second.mp3");
    playing_music = wanted_music = first;
    music_fade = 250;
    SetMusic(second);
    // Asking again for the same track must not restart or disturb the fade, which goes 250, 150,
    // 50, -50.
    SetMusic(second);
    for (int frame = 0; frame < 3; ++frame) Step(100);
    EXPECT_EQ(music_fade, -50);
    EXPECT_TRUE(fake_mix::music_calls.empty());
    EXPECT_EQ(Step(100), 0);
    EXPECT_EQ(fake_mix::music_played, second);
}

TEST_F(AudioTest, MusicVolumeIsClampedAndScalesTheFade) {
    // Requests are clamped to 0..1 before they are stored. At a full fade the volume is then 127
    // times the stored value, so 0.5 gives 63.5, truncated to 63.
    const struct {
        float set;
        float stored;
        int full_volume;
    } cases[] = {{2, 1, 127}, {-1, 0, 0}, {0.5f, 0.5f, 63}};
    Mix_Music* wind = LoadMusic("audio/wind.mp3");
    for (const auto& c : cases) {
        playing_music = wanted_music = wind;
        music_fade = 500;
        SetMusicVolume(c.set);
        EXPECT_EQ(music_volume, c.stored);
        EXPECT_EQ(Step(10), c.full_volume);
    }
}

TEST_F(AudioTest, SoundVolumeSetsEveryChannel) {
    const struct {
        float set;
        int volume;
    } cases[] = {{0.5f, 63}, {2, 127}, {1, 127}, {-1, 0}, {0, 0}};
    for (const auto& c : cases) {
        SetSoundVolume(c.set);
        EXPECT_EQ(fake_mix::channel_volume, c.volume) << c.set;
        // For the mixer, channel -1 means all channels at once.
        EXPECT_EQ(fake_mix::channel_volume_channel, -1);
    }
}

TEST_F(AudioTest, PauseAndResume) {
    PauseMusic(true);
    PauseMusic(false);
    EXPECT_EQ(fake_mix::music_calls, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace
