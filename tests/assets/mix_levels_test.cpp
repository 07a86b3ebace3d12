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
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// How far over the wind a sound stands: a footstep a little, an event
// clearly; the ring's pickup in the ending, the same file at full level
// where the ring is taken at 48/255, only has to stay clear of clipping.
enum Margin { FOOTSTEP, EVENT, ENDING };

struct MixCase {
    const char* name;
    int level;  // of 255, both ears
    Margin margin;
};

// Footsteps at dy 4, the break and the ring's pickup at dy 2, door and
// blips at dy 1, the rest centred at full level.
const MixCase MIX[] = {
    {"dirtstep", 14, FOOTSTEP}, {"grassstep", 14, FOOTSTEP}, {"solidstep", 14, FOOTSTEP}, {"break", 48, EVENT},
    {"pickring", 48, EVENT},    {"door", 113, EVENT},        {"blip", 113, EVENT},        {"checkpoint", 255, EVENT},
    {"pickring", 255, ENDING},  {"roar", 255, EVENT},        {"roar2", 255, EVENT},       {"tp1", 255, EVENT},
    {"tp2", 255, EVENT},        {"shift", 255, EVENT},       {"shiftback", 255, EVENT},   {"burn", 255, EVENT},
    {"podlanding", 255, EVENT},
};

const int MUSIC_VOLUME = 127;  // of MIX_MAX_VOLUME, at the end of the fade-in

// The wind bed as mixed, and how far over it a sound's loudest 50 ms stand.
const double BED_DBFS = -40, BED_TOLERANCE = 3;
const double OVER[3][2] = {{6, 12}, {12, 24}, {12, 99}};

std::vector<float> Decode(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    if (!chunk) return {};
    const Sint16* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    std::vector<float> out(s, s + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return out;
}

// A sound as the mixer plays it: each ear scaled by its panning / 255.
std::vector<float> AtLevel(const MixCase& m) {
    std::vector<float> s = Decode(std::string("audio/") + m.name + ".wav");
    for (float& v : s) v = v * m.level / 255;
    return s;
}

double Rms(const std::vector<float>& v, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; i++) sum += double(v[i]) * v[i];
    return std::sqrt(sum / count);
}

double Db(double ratio) { return 20 * std::log10(ratio); }

float Peak(const std::vector<float>& v) {
    float peak = 0;
    for (float x : v) peak = std::max(peak, std::fabs(x));
    return peak;
}

// The level of the loudest 50 ms (interleaved stereo values), in 5 ms steps.
double Loudest50ms(const std::vector<float>& s) {
    const size_t SPAN = 2 * 2205, STEP = 2 * 220;
    double loudest = 0;
    for (size_t at = 0; at + SPAN <= s.size(); at += STEP) loudest = std::max(loudest, Rms(s, at, SPAN));
    return loudest;
}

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

// Interleaved stereo values through a two-pole RBJ band-pass an octave wide
// on each channel.
std::vector<float> Octave(const std::vector<float>& v, double hz) {
    const double PI = 3.141592653589793, w = 2 * PI * hz / 44100, cw = std::cos(w);
    const double alpha = std::sin(w) / (2 * 1.41);
    const double a0 = 1 + alpha, a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
    const double b0 = alpha / a0, b2 = -alpha / a0;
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

// The share of the energy above `hz` in the left channel's spectrum (one
// transform of the whole sound, zero-padded to a power of two). Filters
// would let part of either side leak over the split.
double ShareAbove(const std::vector<float>& s, double hz) {
    size_t n = 1;
    while (n < s.size() / 2) n *= 2;
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < s.size() / 2; i++) x[i] = s[2 * i];
    for (size_t i = 1, j = 0; i < n; i++) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len *= 2) {
        const std::complex<double> turn = std::polar(1.0, -2 * 3.141592653589793 / len);
        for (size_t at = 0; at < n; at += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; k++, w *= turn) {
                std::complex<double> a = x[at + k], b = w * x[at + k + len / 2];
                x[at + k] = a + b, x[at + k + len / 2] = a - b;
            }
        }
    }
    double above = 0, all = 0;
    for (size_t k = 1; k < n / 2; k++) {
        const double e = std::norm(x[k]);
        all += e;
        if (k * 44100.0 / n > hz) above += e;
    }
    return above / all;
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
        bed = Rms(wind, 0, wind.size());
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static std::vector<float> wind;
    static double bed;  // RMS of the whole wind loop as mixed
};
std::vector<float> MixTest::wind;
double MixTest::bed;

TEST_F(MixTest, TheWindBedSitsAtItsLevel) {
    ASSERT_GT(wind.size(), 44100u * 2 * 30);
    double dbfs = Db(bed / 32767);
    std::printf("wind bed: %.1f dBFS RMS as mixed\n", dbfs);
    RecordProperty("wind_bed_dbfs", std::to_string(dbfs));
    EXPECT_NEAR(dbfs, BED_DBFS, BED_TOLERANCE);
}

// Each sound's loudest 50 ms at its level against the bed: footsteps a
// little over it, the events clearly over it and not blaring.
TEST_F(MixTest, EverySoundStandsOverTheBedByItsMargin) {
    for (const MixCase& m : MIX) {
        std::vector<float> s = AtLevel(m);
        if (s.empty()) continue;
        double over = Db(Loudest50ms(s) / bed);
        const double* range = OVER[m.margin];
        std::printf("%-10s at %3d/255: loudest 50 ms %5.1f dB over the bed\n", m.name, m.level, over);
        RecordProperty(std::string(m.name) + "_at_" + std::to_string(m.level), std::to_string(over));
        EXPECT_GE(over, range[0]) << m.name << " at " << m.level;
        EXPECT_LE(over, range[1]) << m.name << " at " << m.level;
    }
}

// The wind is measured where it blows hardest over the sound's window, so a
// sound is heard wherever in the loop it falls.
TEST_F(MixTest, EverySoundIsHeardWhereTheWindBlowsHardest) {
    for (const MixCase& m : MIX) {
        std::vector<float> s = AtLevel(m);
        if (s.empty()) continue;
        size_t from, count;
        Window(s, from, count);
        double loudest_wind = 0;
        const size_t half_window = std::max<size_t>(2, count / 4 * 2);
        for (size_t at = 0; at + count <= wind.size(); at += half_window)
            loudest_wind = std::max(loudest_wind, Rms(wind, at, count));
        double over = Db(Rms(s, from, count) / loudest_wind);
        std::printf("%-10s %5.1f dB over the strongest wind in its %4.0f ms\n", m.name, over, count / 2 / 44.1);
        EXPECT_GE(over, m.margin == FOOTSTEP ? 3 : 6) << m.name << " at " << m.level;
    }
}

// Any three sounds at once over the wind: the three highest peaks at their
// levels and the wind's own peak, added up, stay under full scale.
TEST_F(MixTest, NoThreeSoundsTogetherClipOverTheWind) {
    std::vector<float> peaks;
    for (const MixCase& m : MIX) peaks.push_back(Peak(AtLevel(m)));
    std::sort(peaks.rbegin(), peaks.rend());
    double worst = double(peaks[0]) + peaks[1] + peaks[2] + Peak(wind);
    std::printf("three loudest peaks and the wind: %.0f of 32767 (%.1f dBFS)\n", worst, Db(worst / 32767));
    RecordProperty("three_sounds_peak", std::to_string(worst));
    EXPECT_LT(worst, 32767);
}

// Small speakers play little under 150 Hz: every sound keeps at least 90 %
// of its energy above it.
TEST_F(MixTest, EverySoundKeepsItsEnergyAbove150Hz) {
    for (const MixCase& m : MIX) {
        std::vector<float> s = AtLevel(m);
        if (s.empty()) continue;
        double share = ShareAbove(s, 150);
        std::printf("%-10s %5.1f %% of its energy above 150 Hz\n", m.name, 100 * share);
        EXPECT_GE(share, 0.9) << m.name;
    }
}

// The quiet ones (footsteps, the break, the ring's pickup in play) also in
// the octave band where most of their energy lies, against the wind there.
TEST_F(MixTest, TheQuietOnesRiseOverTheWindInTheirOwnBand) {
    static const double BANDS[] = {125, 250, 500, 1000, 2000, 4000, 8000};
    for (const MixCase& m : MIX) {
        if (m.level > 48) continue;
        std::vector<float> s = AtLevel(m);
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
        EXPECT_GE(over, 6) << m.name;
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

// The first roar is a low growl that rattles; the waking one a single long
// howl, an octave and more higher and brighter.
TEST_F(AlikeTest, TheFirstRoarGrowlsAndTheWakingOneHowls) {
    std::vector<float> roar = Decode("audio/roar.wav"), roar2 = Decode("audio/roar2.wav");
    int growl_beats = Onsets(roar), howl_beats = Onsets(roar2);
    double growl_pitch = Pitch(roar, 0.4), howl_pitch = Pitch(roar2, 0.4);
    double growl_bright = ShareAbove(roar, 1000), howl_bright = ShareAbove(roar2, 1000);
    std::printf("roar:  %2d onsets, %3.0f Hz, %2.0f %% above 1 kHz\n", growl_beats, growl_pitch, 100 * growl_bright);
    std::printf("roar2: %2d onsets, %3.0f Hz, %2.0f %% above 1 kHz\n", howl_beats, howl_pitch, 100 * howl_bright);
    EXPECT_GE(growl_beats, 8);
    EXPECT_LE(howl_beats, 2);
    EXPECT_GT(howl_pitch, 2 * growl_pitch);
    EXPECT_GT(howl_bright, 1.5 * growl_bright);
    EXPECT_GT(roar2.size(), roar.size() * 5 / 4);
}

// A door creaks in one piece and shuts; a breaking floor crumbles in many.
TEST_F(AlikeTest, TheDoorCreaksWhereTheFloorCrumbles) {
    int door = Onsets(Decode("audio/door.wav")), crumble = Onsets(Decode("audio/break.wav"));
    std::printf("door %d onsets, break %d onsets\n", door, crumble);
    EXPECT_LE(door, 3);
    EXPECT_GE(crumble, 8);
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
