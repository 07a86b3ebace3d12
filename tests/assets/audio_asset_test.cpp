// The generated sounds and music, loaded by the real SDL_mixer (with the
// dummy audio driver): each loads, is audible, never reaches full scale,
// and starts and ends quietly.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/sound_names.h"

namespace {

class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_Init(MIX_INIT_MP3), MIX_INIT_MP3) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

struct Level {
    int peak = 0;
    double rms = 0;
};

Level Measure(const Sint16* s, int count) {
    Level l;
    double sum = 0;
    for (int i = 0; i < count; i++) {
        l.peak = std::max(l.peak, std::abs(static_cast<int>(s[i])));
        sum += static_cast<double>(s[i]) * s[i];
    }
    l.rms = count ? std::sqrt(sum / count) : 0;
    return l;
}

TEST_F(AudioTest, EverySoundIsAudibleUnclippedAndEndsQuietly) {
    for (const char* name : sound_names) {
        std::string path = std::string("audio/") + name + ".wav";
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        const Sint16* s = reinterpret_cast<const Sint16*>(chunk->abuf);
        int count = static_cast<int>(chunk->alen / 2);
        Level l = Measure(s, count);
        EXPECT_GT(l.rms, 500) << path << " is nearly silent";
        EXPECT_LT(l.peak, 32000) << path << " clips";
        // a click is a jump at the very start or end
        EXPECT_LT(std::abs(s[0]) + std::abs(s[1]), 400) << path << " starts with a click";
        EXPECT_LT(std::abs(s[count - 1]) + std::abs(s[count - 2]), 400) << path << " ends with a click";
        double seconds = count / 2 / 44100.0;
        bool long_one = std::string(name).rfind("roar", 0) == 0 || std::string(name).rfind("tp", 0) == 0 ||
                        std::string(name) == "podlanding";
        EXPECT_LT(seconds, long_one ? 3.0 : 1.5) << path;
        Mix_FreeChunk(chunk);
    }
}

// Music output as the mixer hands it to the device, kept for the checks.
const int CAPTURE_FRAMES = 44100;
Sint16 captured[2 * CAPTURE_FRAMES];
std::atomic<int> captured_values{0};

void Capture(void*, Uint8* stream, int len) {
    int have = captured_values, add = std::min(len / 2, 2 * CAPTURE_FRAMES - have);
    std::memcpy(captured + have, stream, add * 2);
    captured_values = have + add;
}

// Plays the music from `seconds` on and records one second of output.
void Record(Mix_Music* music, double seconds) {
    captured_values = 0;
    ASSERT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    ASSERT_EQ(Mix_SetMusicPosition(seconds), 0) << Mix_GetError();
    Mix_SetPostMix(Capture, nullptr);
    // the dummy driver mixes in real time
    for (int waited = 0; captured_values < 2 * CAPTURE_FRAMES && waited < 10000; waited += 20) SDL_Delay(20);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    ASSERT_EQ(captured_values, 2 * CAPTURE_FRAMES);
}

// The longest run of frames in which both channels are nearly silent.
int LongestHush() {
    int longest = 0, run = 0;
    for (int i = 0; i < CAPTURE_FRAMES; i++) {
        bool hush = std::abs(captured[2 * i]) < 40 && std::abs(captured[2 * i + 1]) < 40;
        run = hush ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

class WindTest : public AudioTest {
protected:
    void SetUp() override {
        wind = Mix_LoadMUS("audio/wind.mp3");
        ASSERT_NE(wind, nullptr) << Mix_GetError();
    }
    void TearDown() override { Mix_FreeMusic(wind); }
    Mix_Music* wind = nullptr;
};

TEST_F(WindTest, LastsHalfAMinuteToAMinuteAndAHalfAndIsAudibleUnclipped) {
    EXPECT_EQ(Mix_GetMusicType(wind), MUS_MP3);
    double seconds = Mix_MusicDuration(wind);
    EXPECT_GE(seconds, 30);
    EXPECT_LE(seconds, 90);
    Record(wind, seconds / 2);
    Level l = Measure(captured, 2 * CAPTURE_FRAMES);
    // low, under footsteps at 14/255: mix_levels_test weighs it against them
    EXPECT_GT(l.rms, 60);
    EXPECT_LT(l.peak, 32000);
}

// Without the encoder's delay and padding trimmed, each repeat would start
// with a few hundredths of a second of silence.
TEST_F(WindTest, LoopsWithoutAGap) {
    Record(wind, Mix_MusicDuration(wind) - 0.5);
    EXPECT_LT(LongestHush(), 100);
}

}  // namespace
