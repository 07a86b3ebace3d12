// obrisk-renderer-replay: the frame-time baseline. A plain SDL_Renderer
// program that draws the same work as the game: each frame's own queued
// quads (positions, atlas rectangles, colours), as obrisk-frame-bench wrote
// them, from the game's atlas with linear filtering into a 768 x 512 target,
// blended as the game's queue draw blends; then the target drawn letterboxed
// into the same maximised window as the game's present pass draws it, with
// the same blending and filter, and presented without waiting for the screen.
//   obrisk-renderer-replay RECORDS frames|paced   per place of the file (a
//       row of consecutive frames): the median wall time of a frame, or with
//       the game's pacing wait its mean time
//   obrisk-renderer-replay RECORDS picture FRAME OUT.ppm   the window as
//       frame FRAME shows it, read back before it is presented
// Run it from the folder that holds `texture`.
//
// SDL_Renderer multiplies a texel by a vertex colour and cannot add an
// offset. A quad whose four atlas positions are one point shows one texel,
// so its colour is worked out here whole and drawn untextured; the few other
// quads with an offset draw their multiplier only, and are counted.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int ATLAS_SIZE = 1024;
constexpr int LOGICAL_WIDTH = 768;
constexpr int LOGICAL_HEIGHT = 512;
constexpr Uint32 MIN_FRAME_TICKS = 10;

struct Vertex {
    float vpos[2], tpos[2], c_off[4], c_mult[4];
};
struct Quad {
    Vertex v[4];
};
static_assert(sizeof(Quad) == 192, "the game's quad record");

struct Frame {
    int number;
    std::vector<Quad> quads;
};

std::vector<unsigned char> atlas;  // RGBA, row 0 at the top

long long Nanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

bool ReadRecords(const char* path, std::vector<Frame>& frames) {
    FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    int32_t header[2];
    while (std::fread(header, sizeof header, 1, in) == 1) {
        Frame frame{header[0], std::vector<Quad>(size_t(header[1]))};
        if (std::fread(frame.quads.data(), sizeof(Quad), frame.quads.size(), in) != frame.quads.size()) break;
        frames.push_back(std::move(frame));
    }
    std::fclose(in);
    return !frames.empty();
}

// The game's atlas file: an 18-byte TGA header, then 1024 x 1024 BGRA.
bool ReadAtlas() {
    FILE* in = std::fopen("texture", "rb");
    if (!in) return false;
    unsigned char header[18];
    std::vector<unsigned char> bgra(size_t(ATLAS_SIZE) * ATLAS_SIZE * 4);
    const bool read = std::fread(header, 1, 18, in) == 18 && std::fread(bgra.data(), 1, bgra.size(), in) == bgra.size();
    std::fclose(in);
    if (!read) return false;
    const bool top_first = header[17] & 0x10, left_first = header[17] & 0x08;
    atlas.resize(bgra.size());
    for (int i = 0; i < ATLAS_SIZE; ++i)
        for (int j = 0; j < ATLAS_SIZE; ++j) {
            const int row = top_first ? i : ATLAS_SIZE - 1 - i;
            const int column = left_first ? j : ATLAS_SIZE - 1 - j;
            const unsigned char* from = &bgra[(size_t(i) * ATLAS_SIZE + size_t(j)) * 4];
            unsigned char* to = &atlas[(size_t(row) * ATLAS_SIZE + size_t(column)) * 4];
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
    return true;
}

// The atlas sampled as the game's shader samples it: linear, clamped.
void SampleAtlas(float tx, float ty, float out[4]) {
    const float x = tx - 0.5f, y = ty - 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    auto texel = [](int x, int y, int c) {
        x = std::clamp(x, 0, ATLAS_SIZE - 1);
        y = std::clamp(y, 0, ATLAS_SIZE - 1);
        return atlas[(size_t(y) * ATLAS_SIZE + size_t(x)) * 4 + size_t(c)] / 255.0f;
    };
    for (int c = 0; c < 4; ++c)
        out[c] = (texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx) * (1 - fy) +
                 (texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx) * fy;
}

Uint8 Channel(float value) { return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

int approximated = 0;

// Draws one recorded quad as two triangles.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Quad& quad, bool count) {
    static const int corners[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex vertices[4];
    bool one_texel = true, offset = false;
    for (const Vertex& v : quad.v) {
        one_texel = one_texel && v.tpos[0] == quad.v[0].tpos[0] && v.tpos[1] == quad.v[0].tpos[1];
        for (const float o : v.c_off) offset = offset || o != 0;
    }
    float texel[4];
    if (one_texel) SampleAtlas(quad.v[0].tpos[0], quad.v[0].tpos[1], texel);
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = quad.v[i];
        float colour[4];
        for (int c = 0; c < 4; ++c) colour[c] = one_texel ? texel[c] * v.c_mult[c] + v.c_off[c] : v.c_mult[c];
        vertices[i].position = {v.vpos[0], v.vpos[1]};
        vertices[i].tex_coord = {v.tpos[0] / ATLAS_SIZE, v.tpos[1] / ATLAS_SIZE};
        vertices[i].color = {Channel(colour[0]), Channel(colour[1]), Channel(colour[2]), Channel(colour[3])};
    }
    if (count && offset && !one_texel) ++approximated;
    SDL_RenderGeometry(renderer, one_texel ? nullptr : texture, vertices, 4, corners, 6);
}

// Where the 768 x 512 picture lies in the window, as the game lays it out:
// the largest whole-number scale, centred, else the largest fit.
SDL_Rect PictureRect(int w, int h, bool& whole) {
    const int scale = std::min(w / LOGICAL_WIDTH, h / LOGICAL_HEIGHT);
    whole = scale > 0;
    if (whole)
        return {(w - scale * LOGICAL_WIDTH) / 2, (h - scale * LOGICAL_HEIGHT) / 2, scale * LOGICAL_WIDTH,
                scale * LOGICAL_HEIGHT};
    if (float(w) / float(h) > 1.5f) return {int((w - 1.5f * h) * 0.5f), 0, int(1.5f * h), h};
    return {0, int((h - w / 1.5f) * 0.5f), w, int(w / 1.5f)};
}

void WritePicture(SDL_Renderer* renderer, int w, int h, const char* path) {
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3);
    if (FILE* out = std::fopen(path, "wb")) {
        std::fprintf(out, "P6\n%d %d\n255\n", w, h);
        std::fwrite(rgb.data(), 1, rgb.size(), out);
        std::fclose(out);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: obrisk-renderer-replay RECORDS frames|paced | picture FRAME OUT.ppm\n");
        return 2;
    }
    const std::string mode = argv[2];
    const bool paced = mode == "paced";
    const int picture_frame = mode == "picture" && argc > 4 ? std::atoi(argv[3]) : -1;
    std::vector<Frame> frames;
    if (!ReadRecords(argv[1], frames) || !ReadAtlas()) {
        std::fprintf(stderr, "obrisk-renderer-replay: can't read %s or texture\n", argv[1]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, LOGICAL_WIDTH,
                                          LOGICAL_HEIGHT, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) return 1;
    SDL_ShowWindow(window);
    SDL_MaximizeWindow(window);
    // The game draws into its window once the window manager has maximised it.
    int w = LOGICAL_WIDTH, h = LOGICAL_HEIGHT;
    for (const long long until = Nanoseconds() + 3000000000LL; Nanoseconds() < until;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (w != LOGICAL_WIDTH || h != LOGICAL_HEIGHT) break;
        SDL_Delay(1);
    }

    // Both the queue draw and the present pass blend with source alpha and
    // one minus source alpha, alpha channel alike.
    const SDL_BlendMode blend = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, ATLAS_SIZE, ATLAS_SIZE);
    SDL_UpdateTexture(texture, nullptr, atlas.data(), ATLAS_SIZE * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, LOGICAL_WIDTH, LOGICAL_HEIGHT);
    bool whole = true;
    const SDL_Rect to = PictureRect(w, h, whole);
    SDL_SetTextureScaleMode(picture, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(picture, blend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

    // One pass over every frame to warm up, then the measured pass.
    std::vector<long long> presented(frames.size(), 0);
    Uint32 last_mark = SDL_GetTicks();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t f = 0; f < frames.size(); ++f) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {}
            SDL_SetRenderTarget(renderer, picture);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (const Quad& quad : frames[f].quads) DrawQuad(renderer, texture, quad, pass == 1);
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, picture, nullptr, &to);
            if (pass == 1 && frames[f].number == picture_frame) {
                WritePicture(renderer, w, h, argv[4]);
                return 0;
            }
            if (paced) {
                const Uint32 now = SDL_GetTicks();
                if (now - last_mark < MIN_FRAME_TICKS) SDL_Delay(MIN_FRAME_TICKS - (now - last_mark));
                last_mark = SDL_GetTicks();
            }
            SDL_RenderPresent(renderer);
            presented[f] = Nanoseconds();
        }
    }
    if (picture_frame >= 0) return 1;

    for (size_t first = 0; first < frames.size();) {
        size_t end = first + 1;
        while (end < frames.size() && frames[end].number == frames[end - 1].number + 1) ++end;
        std::vector<long long> times;
        for (size_t f = first + 1; f < end; ++f) times.push_back(presented[f] - presented[f - 1]);
        std::sort(times.begin(), times.end());
        long long sum = 0;
        for (const long long t : times) sum += t;
        const long long shown = times.empty() ? 0 : paced ? sum / (long long)times.size() : times[times.size() / 2];
        std::printf("place %d frame_ns %lld\n", frames[first].number, shown);
        first = end;
    }
    std::printf("approximated_quads %d of %zu\n", approximated, [&] {
        size_t n = 0;
        for (const Frame& frame : frames) n += frame.quads.size();
        return n;
    }());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
