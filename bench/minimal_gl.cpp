// obrisk-minimal-gl: the start-up baseline. A bare SDL + OpenGL program that
// opens the window the game opens (768 x 512, hidden, resizable, a 3.1
// compatibility context through GLEW, shown and maximised) and the audio
// device the game opens (SDL_mixer, same format and channels), waits until
// the window has the size the game's had at its first frame (W x H, as
// obrisk-startup-bench prints it), draws one frame of QUADS textured quads
// from a 1024 x 1024 texture, presents it, prints the wall clock time and
// its peak resident memory then, and exits, closing the audio device and
// the window as the game does.
//   obrisk-minimal-gl [QUADS [W H]]
#include <GL/glew.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "bench/peak_memory.h"

static const char* const vertex_source =
    "#version 330\n"
    "layout(location = 0) in vec2 vpos;\n"
    "layout(location = 1) in vec2 tpos;\n"
    "out vec2 t;\n"
    "void main() { t = tpos / 1024.0; gl_Position = vec4(vpos.x / 384.0 - 1.0, 1.0 - vpos.y / 256.0, 0, 1); }\n";
static const char* const fragment_source =
    "#version 330\n"
    "uniform sampler2D tex;\n"
    "in vec2 t;\n"
    "out vec4 colour;\n"
    "void main() { colour = texture(tex, t); }\n";

static GLuint Shader(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

int main(int argc, char** argv) {
    const int quads = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int wanted_w = argc > 3 ? std::atoi(argv[2]) : 0;
    const int wanted_h = argc > 3 ? std::atoi(argv[3]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 768, 512,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!window || !context) return 1;
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) return 1;
    if (Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG) == 0 || Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) != 0) return 1;
    Mix_AllocateChannels(64);
    SDL_GL_SetSwapInterval(0);

    std::vector<unsigned char> texels(1024 * 1024 * 4, 200);
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    const GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, vertex_source));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, fragment_source));
    glLinkProgram(program);
    glUseProgram(program);

    // Tiles of 16 x 16 over the screen, row by row, as many as asked.
    std::vector<float> vertices;
    for (int q = 0; q < quads; ++q) {
        const float x = float(16 * (q % 48)), y = float(16 * (q / 48 % 32));
        const float corners[4][4] = {{x, y, 0, 0}, {x + 16, y, 16, 0}, {x + 16, y + 16, 16, 16}, {x, y + 16, 0, 16}};
        for (const auto& c : corners) vertices.insert(vertices.end(), c, c + 4);
    }
    GLuint vao, vbo;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));

    SDL_ShowWindow(window);
    SDL_MaximizeWindow(window);
    SDL_Event event;
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 3000;) {
        while (SDL_PollEvent(&event)) {}
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (wanted_w == 0 || (w == wanted_w && h == wanted_h)) break;
        SDL_Delay(1);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_QUADS, 0, 4 * quads);
    SDL_GL_SwapWindow(window);

    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("first_frame_ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::printf("peak_rss_kb %ld\n", PeakResidentKilobytes());
    std::fflush(stdout);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
