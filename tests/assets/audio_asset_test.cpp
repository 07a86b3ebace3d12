// The generated sounds and music, loaded by the real SDL_mixer (with the
// dummy audio driver): each loads, is audible, never reaches full scale,
// and starts and ends quietly.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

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

const char* const SOUNDS[] = {"door",       "dirtstep",  "grassstep",  "solidstep", "podlanding", "shift",
                              "shiftback",  "checkpoint", "pickring",  "blip",      "burn",       "break",
                              "roar",       "roar2",     "tp1",        "tp2"};

TEST_F(AudioTest, EverySoundIsAudibleUnclippedAndEndsQuietly) {
  for (const char* name : SOUNDS) {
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

std::atomic<int> captured{0};
std::atomic<int> captured_peak{0};
double captured_sum = 0;

void Capture(void*, Uint8* stream, int len) {
  const Sint16* s = reinterpret_cast<const Sint16*>(stream);
  Level l = Measure(s, len / 2);
  captured_peak = std::max(captured_peak.load(), l.peak);
  captured_sum += l.rms * l.rms * (len / 2);
  captured += len / 2;
}

TEST_F(AudioTest, WindLoopsForHalfAMinuteToMinuteAndHalfAndIsAudible) {
  Mix_Music* wind = Mix_LoadMUS("audio/wind.mp3");
  ASSERT_NE(wind, nullptr) << Mix_GetError();
  EXPECT_EQ(Mix_GetMusicType(wind), MUS_MP3);
  double seconds = Mix_MusicDuration(wind);
  EXPECT_GE(seconds, 30);
  EXPECT_LE(seconds, 90);

  Mix_SetPostMix(Capture, nullptr);
  ASSERT_EQ(Mix_PlayMusic(wind, -1), 0) << Mix_GetError();
  // the dummy driver mixes in real time: wait for half a second of output
  for (int waited = 0; captured < 44100 && waited < 10000; waited += 20) SDL_Delay(20);
  Mix_HaltMusic();
  Mix_SetPostMix(nullptr, nullptr);
  ASSERT_GE(captured, 44100);
  EXPECT_GT(std::sqrt(captured_sum / captured), 500);
  EXPECT_LT(captured_peak, 32000);
  Mix_FreeMusic(wind);
}

}  // namespace
