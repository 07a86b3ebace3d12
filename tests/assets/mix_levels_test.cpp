// The mix as the game plays it: each sound at the level its panning gives it
// (255 / (dy^2 + 1.25) per ear for PlaySoundAt, 255 for PlaySound) over the
// wind at the full music volume, with SDL_mixer's own arithmetic: a channel
// scaled by panning / 255, the music by its volume / 128, summed and clamped.
// Sounds and music are decoded by the real SDL_mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct MixCase {
    const char* name;
    int level;         // of 255, both ears
    double over_wind;  // dB the sound must rise over the wind where it plays
};

// Footsteps at dy 4, the break at dy 2, door and blips at dy 1, the rest
// centred at full level.
const MixCase MIX[] = {
    {"dirtstep", 14, 6}, {"grassstep", 14, 6},   {"solidstep", 14, 6},    {"break", 48, 6},
    {"door", 113, 10},   {"blip", 113, 10},      {"checkpoint", 255, 10}, {"pickring", 255, 10},
    {"roar", 255, 10},   {"roar2", 255, 10},     {"tp1", 255, 10},        {"tp2", 255, 10},
    {"shift", 255, 10},  {"shiftback", 255, 10}, {"burn", 255, 10},       {"podlanding", 255, 10},
};

const int MUSIC_VOLUME = 127;  // of MIX_MAX_VOLUME, at the end of the fade-in

std::vector<float> Decode(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    if (!chunk) return {};
    const Sint16* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    std::vector<float> out(s, s + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return out;
}

double Rms(const std::vector<float>& v, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; i++) sum += double(v[i]) * v[i];
    return std::sqrt(sum / count);
}

double Db(double ratio) { return 20 * std::log10(ratio); }

// Where the sound plays: from the first to the last 10 ms stretch whose
// level is within 20 dB of its loudest one (interleaved stereo values).
void Window(const std::vector<float>& s, size_t& from, size_t& count) {
    const size_t STRETCH = 2 * 441;
    std::vector<double> level;
    for (size_t at = 0; at + STRETCH <= s.size(); at += STRETCH) level.push_back(Rms(s, at, STRETCH));
    double top = *std::max_element(level.begin(), level.end());
    size_t first = 0, last = level.size() - 1;
    while (level[first] < top / 10) first++;
    while (level[last] < top / 10) last--;
    from = first * STRETCH;
    count = (last - first + 1) * STRETCH;
}

// One octave band of interleaved stereo values, through a two-pole
// band-pass (RBJ) on each channel.
std::vector<float> Octave(const std::vector<float>& v, double hz) {
    const double PI = 3.141592653589793, w = 2 * PI * hz / 44100, alpha = std::sin(w) / (2 * 1.41);
    const double a0 = 1 + alpha, b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    std::vector<float> out(v.size());
    for (int c = 0; c < 2; c++) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (size_t i = c; i < v.size(); i += 2) {
            double y = b0 * v[i] + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v[i], y2 = y1, y1 = y;
            out[i] = float(y);
        }
    }
    return out;
}

class MixTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_Init(MIX_INIT_MP3), MIX_INIT_MP3) << Mix_GetError();
        // the game's output format
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048), 0) << Mix_GetError();
        wind = Decode("audio/wind.mp3");
        for (float& v : wind) v = v * MUSIC_VOLUME / MIX_MAX_VOLUME;
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static std::vector<float> wind;
};
std::vector<float> MixTest::wind;

// The wind is measured where it blows hardest over the sound's window, so a
// sound that passes is heard wherever in the loop it falls.
TEST_F(MixTest, EverySoundRisesOverTheWindAtItsLevelWithoutClipping) {
    ASSERT_GT(wind.size(), 44100u * 2 * 30);
    float wind_peak = 0;
    for (float v : wind) wind_peak = std::max(wind_peak, std::fabs(v));
    for (const MixCase& m : MIX) {
        std::vector<float> s = Decode(std::string("audio/") + m.name + ".wav");
        if (s.empty()) continue;
        for (float& v : s) v = v * m.level / 255;
        size_t from, count;
        Window(s, from, count);
        double loudest_wind = 0;
        const size_t half_window = std::max<size_t>(2, count / 4 * 2);
        for (size_t at = 0; at + count <= wind.size(); at += half_window)
            loudest_wind = std::max(loudest_wind, Rms(wind, at, count));
        double over = Db(Rms(s, from, count) / loudest_wind);
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        std::printf("%-10s at %3d/255: %5.1f dB over the wind in its %4.0f ms\n", m.name, m.level, over,
                    count / 2 / 44.1);
        ::testing::Test::RecordProperty(m.name, std::to_string(over));
        EXPECT_GE(over, m.over_wind) << m.name;
        EXPECT_LT(peak + wind_peak, 32767) << m.name << " clips over the wind";
    }
}

// The quiet ones also in the octave band where most of their energy lies,
// against the wind in that band.
TEST_F(MixTest, FootstepsAndTheBreakRiseOverTheWindInTheirOwnBand) {
    static const double BANDS[] = {125, 250, 500, 1000, 2000, 4000, 8000};
    for (const MixCase& m : MIX) {
        if (m.level > 48) continue;
        std::vector<float> s = Decode(std::string("audio/") + m.name + ".wav");
        for (float& v : s) v = v * m.level / 255;
        size_t from, count;
        Window(s, from, count);
        double band = 0, loudest = 0;
        for (double hz : BANDS) {
            double level = Rms(Octave(s, hz), from, count);
            if (level > loudest) loudest = level, band = hz;
        }
        std::vector<float> wind_band = Octave(wind, band);
        double loudest_wind = 0;
        const size_t half_window = std::max<size_t>(2, count / 4 * 2);
        for (size_t at = 0; at + count <= wind_band.size(); at += half_window)
            loudest_wind = std::max(loudest_wind, Rms(wind_band, at, count));
        double over = Db(loudest / loudest_wind);
        std::printf("%-10s in the %4.0f Hz octave: %5.1f dB over the wind\n", m.name, band, over);
        EXPECT_GE(over, m.over_wind) << m.name;
    }
}

// Quiet ones are mastered to full scale, so that their level in the game
// alone sets how loud they are.
TEST_F(MixTest, FootstepsAndTheBreakAreMasteredCloseToFullScale) {
    for (const char* name : {"dirtstep", "grassstep", "solidstep", "break"}) {
        std::vector<float> s = Decode(std::string("audio/") + name + ".wav");
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 29000) << name;
        EXPECT_LT(peak, 32000) << name;
    }
}

// The pitch of the left channel around `at` (0..1 of the length), by
// autocorrelation over 25 to 400 Hz: the shortest period that correlates
// nearly as well as the best one. A roar's undertone may be what it finds,
// so only ratios of pitches are compared.
double Pitch(const std::vector<float>& s, double at) {
    const int N = 4096, RATE = 44100;
    size_t frames = s.size() / 2, start = size_t(at * (frames - N));
    std::vector<double> r(RATE / 25 + 1, 0);
    double best = 0;
    for (int lag = RATE / 250; lag <= RATE / 25; lag++) {
        double sum = 0, energy = 0;
        for (int i = 0; i < N - lag; i++) {
            sum += double(s[2 * (start + i)]) * s[2 * (start + i + lag)];
            energy += double(s[2 * (start + i)]) * s[2 * (start + i)];
        }
        r[lag] = sum / (energy + 1e-9);
        best = std::max(best, r[lag]);
    }
    for (int lag = RATE / 250 + 1; lag < RATE / 25; lag++)
        if (r[lag] >= 0.85 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return double(RATE) / lag;
    return 0;
}

// Onsets: how often the level of 5 ms stretches rises 6 dB over the lowest
// point since it last fell 6 dB from a high, among those within 30 dB of
// the loudest.
int Onsets(const std::vector<float>& s) {
    const size_t STRETCH = 2 * 220;
    std::vector<double> level;
    for (size_t at = 0; at + STRETCH <= s.size(); at += STRETCH) level.push_back(Rms(s, at, STRETCH));
    double top = *std::max_element(level.begin(), level.end());
    int onsets = 0;
    bool rising = true;
    double low = 1e9, high = 0;
    for (double l : level) {
        l = std::max(l, top / 31.6);
        if (rising) {
            low = std::min(low, l);
            if (l > 2 * low) onsets++, rising = false, high = l;
        } else {
            high = std::max(high, l);
            if (l < high / 2) rising = true, low = l;
        }
    }
    return onsets;
}

class AlikeTest : public MixTest {};

// Both roars rise and fall in pitch; the waking roar2 is longer and higher.
TEST_F(AlikeTest, TheRoarsRiseAndFallAndTheWakingOneIsLongerAndHigher) {
    std::vector<float> roar = Decode("audio/roar.wav"), roar2 = Decode("audio/roar2.wav");
    for (const auto* r : {&roar, &roar2}) {
        double start = Pitch(*r, 0.05), top = Pitch(*r, 0.3), end = Pitch(*r, 0.92);
        std::printf("roar%s pitch %.0f -> %.0f -> %.0f Hz\n", r == &roar ? "" : "2", start, top, end);
        EXPECT_GT(top, start * 1.15);
        EXPECT_LT(end, top / 1.3);
    }
    EXPECT_GT(roar2.size(), roar.size() * 3 / 2);
    EXPECT_GT(Pitch(roar2, 0.3), Pitch(roar, 0.3) * 1.4);
}

// A shift glides; a teleport glitters, a shower of separate notes.
TEST_F(AlikeTest, TeleportsGlitterWhereShiftsGlide) {
    for (const char* name : {"shift", "shiftback", "tp1", "tp2"}) {
        int onsets = Onsets(Decode(std::string("audio/") + name + ".wav"));
        std::printf("%-9s %2d onsets\n", name, onsets);
        if (name[0] == 't')
            EXPECT_GE(onsets, 8) << name;
        else
            EXPECT_LE(onsets, 2) << name;
    }
}

}  // namespace
