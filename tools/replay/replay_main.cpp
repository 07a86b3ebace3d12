// obrisk-replay: plays a recorded run in the real program window. The
// recorded key events are fed to the game frame by frame in place of the
// keyboard; every N frames the logical picture can be written to a PNG.
//
// Linked with --wrap=SDL_PollEvent and --wrap=SDL_GL_SwapWindow, so the game
// code runs unchanged and only sees the recorded keys.
#include <GL/glew.h>
#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/startup.h"
#include "platform/state_loop.h"
#include "tools/replay/recorded_run.h"

extern "C" int __real_SDL_PollEvent(SDL_Event* event);
extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);

static RecordedRun run;
static size_t next_event = 0;
static int frame = -1;           // index of the frame whose poll is running
static bool polling = false;     // inside one frame's run of SDL_PollEvent calls
static int shot_every = 0;
static std::string shot_dir;

static bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int w, int h) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(w * 3);
    for (int y = h - 1; y >= 0; --y) {  // GL rows run bottom to top
        for (int x = 0; x < w; ++x)
            std::memcpy(&row[x * 3], &rgba[(y * w + x) * 4], 3);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

extern "C" int __wrap_SDL_PollEvent(SDL_Event* event) {
    if (!polling) {
        polling = true;
        ++frame;
        if (run.end_frame >= 0 && frame > run.end_frame) {
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    if (next_event < run.events.size() && run.events[next_event].frame <= frame) {
        const RunEvent& recorded = run.events[next_event++];
        *event = SDL_Event();
        event->type = recorded.down ? SDL_KEYDOWN : SDL_KEYUP;
        event->key.state = recorded.down ? SDL_PRESSED : SDL_RELEASED;
        event->key.keysym.scancode = static_cast<SDL_Scancode>(recorded.scancode);
        return 1;
    }
    // Real events still arrive (closing the window quits), but not the keyboard.
    while (__real_SDL_PollEvent(event)) {
        if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP && event->type != SDL_TEXTINPUT)
            return 1;
    }
    polling = false;
    return 0;
}

extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    // At this point the offscreen picture holds the frame the game drew in
    // the previous iteration, at its logical 768 x 512.
    if (shot_every > 0 && frame > 0 && (frame - 1) % shot_every == 0) {
        std::vector<unsigned char> rgba(768 * 512 * 4);
        glReadPixels(0, 0, 768, 512, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", frame - 1);
        if (!WritePng(shot_dir + name, rgba, 768, 512))
            std::fprintf(stderr, "obrisk-replay: cannot write %s%s\n", shot_dir.c_str(), name);
    }
    __real_SDL_GL_SwapWindow(window);
}

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 5 && std::strcmp(argv[2], "--shots") == 0)) {
        std::fprintf(stderr, "usage: obrisk-replay RUN.txt [--shots N DIR]\n"
                             "Run it from the folder that holds `texture` and audio/.\n");
        return 2;
    }
    std::string error;
    if (!ReadRecordedRun(argv[1], run, error)) {
        std::fprintf(stderr, "obrisk-replay: %s\n", error.c_str());
        return 2;
    }
    if (argc == 5) {
        shot_every = std::atoi(argv[3]);
        shot_dir = argv[4];
        if (shot_every <= 0) {
            std::fprintf(stderr, "obrisk-replay: N must be a positive number of frames\n");
            return 2;
        }
    }
    StartUp(argc, argv);
    StartStateLoop();
}
