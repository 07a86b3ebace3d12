// obrisk-minimal-renderer: the frame-time baseline. A bare SDL_Renderer
// program that draws QUADS textured 16 x 16 quads from a 1024 x 1024 texture
// every frame into a 768 x 512 logical picture, scaled to its maximised
// window as the game's is, and presents, without pacing; prints the median
// wall time of a frame over FRAMES frames (after a few to warm up).
//   obrisk-minimal-renderer QUADS [FRAMES]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

static long long Nanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: obrisk-minimal-renderer QUADS [FRAMES]\n");
        return 2;
    }
    const int quads = std::atoi(argv[1]);
    const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 768, 512, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_MaximizeWindow(window);
    SDL_RenderSetLogicalSize(renderer, 768, 512);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1024, 1024);
    std::vector<Uint32> texels(1024 * 1024, 0xC0806040u);
    SDL_UpdateTexture(texture, nullptr, texels.data(), 1024 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    std::vector<long long> times;
    long long last = Nanoseconds();
    const int warm_up = 10;
    for (int f = 0; f < warm_up + frames; ++f) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        SDL_RenderClear(renderer);
        for (int q = 0; q < quads; ++q) {
            const SDL_Rect from = {16 * (q % 64), 16 * (q / 64 % 64), 16, 16};
            const SDL_Rect to = {16 * (q % 48), 16 * (q / 48 % 32), 16, 16};
            SDL_RenderCopy(renderer, texture, &from, &to);
        }
        SDL_RenderPresent(renderer);
        const long long now = Nanoseconds();
        if (f >= warm_up) times.push_back(now - last);
        last = now;
    }
    std::sort(times.begin(), times.end());
    std::printf("frame_ns %lld\n", times[times.size() / 2]);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
