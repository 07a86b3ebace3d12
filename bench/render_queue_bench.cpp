// obrisk-render-bench: CPU time per frame to append a frame of quads with
// DrawSprite and draw it with FlushRenderQueue + glFinish, on the real GL
// path (run under Xvfb). The atlas is a plain generated one in a temporary
// directory.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "render/gl_profile.h"
#include "render/graphics.h"
#include "render/render_queue.h"
#include "render/sprites.h"

// Writes `texture` to the working directory, so the caller has to change into the temporary
// directory first.
static bool WriteAtlas() {
    std::vector<unsigned char> file(18 + 1024 * 1024 * 4);
    // A TGA header; width and height are stored low byte first, so 0x00, 0x04 reads as 1024.
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x04, 0x00, 0x04, 32, 0x18};
    for (int i = 0; i < 18; ++i) file[size_t(i)] = header[i];
    // Pixels start at byte 18, so a texel's fourth byte, its alpha, falls where i % 4 is 1 (18 + 3
    // = 21): every texel is opaque.
    for (size_t i = 18; i < file.size(); ++i) file[i] = (i % 4 == 1) ? 255 : (unsigned char)(i * 7);
    FILE* out = std::fopen("texture", "wb");
    if (!out) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first so that the file is closed even after a short write, and a failed final
    // flush counts as failure too.
    return std::fclose(out) == 0 && written;
}

static void AppendAndFlush(benchmark::State& state) {
    const int quads = int(state.range(0));
    for (auto _ : state) {
        // Positions fill a 48 x 32 grid of 16-pixel cells and wrap after 1536 quads, so 3500 quads
        // cover the picture more than twice.
        for (int i = 0; i < quads; ++i)
            DrawSprite(float(i % 48 * 16), float(i / 48 % 32 * 16), 16, 16, float(i % 33 * 16), 16, 16, 16);
        FlushRenderQueue();
        // Waits until GL has carried out the draw, so no work spills into the next iteration.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(AppendAndFlush)->Arg(3500)->Arg(6500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when it creates the window and context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, profile_context_major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile_context_minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_Window* window = SDL_CreateWindow("Obrisk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 768, 512,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no GL context: %s\n", SDL_GetError());
        return 1;
    }
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        std::fprintf(stderr, "glewInit failed\n");
        return 1;
    }
    // Drops an error glewInit may have left, which the check after the benchmarks would otherwise
    // report.
    glGetError();

    // A writable array, since mkdtemp fills in the X's in place.
    char dir[] = "/tmp/obrisk_render_bench_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0 || !WriteAtlas()) {
        std::fprintf(stderr, "cannot write the atlas in %s\n", dir);
        return 1;
    }
    InitGraphics();
    // rmdir removes only an empty directory, so the file goes first.
    std::remove("texture");
    rmdir(dir);
    // As the present pass leaves it for every frame.
    glUseProgram(main_program);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) std::fprintf(stderr, "GL error 0x%x\n", error);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return error == GL_NO_ERROR ? 0 : 1;
}
