#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/exit_stack.h"
#include "tools/replay/mix_recording.h"

static const int RATE = 44100, FRAME_BYTES = RATE / 100 * 4;

static bool recording = false;
static int pipe_fd = -1;
static std::FILE* out = nullptr;
static std::string pipe_folder;
static unsigned frames_recorded = 0;

bool MixRecording() { return recording; }
unsigned MixTicks() { return 10 * frames_recorded; }

// Once both ends are open the pipe needs no name; every way out removes it.
static void RemovePipe() {
    if (pipe_folder.empty()) return;
    unlink((pipe_folder + "/mix").c_str());
    rmdir(pipe_folder.c_str());
    pipe_folder.clear();
}

bool StartMixRecording(const char* path, const char** error) {
    char folder[] = "/tmp/obrisk-mix-XXXXXX";
    if (!mkdtemp(folder)) return *error = "cannot make a folder for the mixer's pipe", false;
    pipe_folder = folder;
    std::atexit(RemovePipe);
    const std::string pipe_path = pipe_folder + "/mix";
    if (mkfifo(pipe_path.c_str(), 0600) != 0) return *error = "cannot make the mixer's pipe", false;
    // Opened for reading first, without waiting for a writer, so that the
    // mixer's open for writing finds a reader and does not block.
    pipe_fd = open(pipe_path.c_str(), O_RDONLY | O_NONBLOCK);
    if (pipe_fd < 0 || fcntl(pipe_fd, F_SETFL, 0) != 0) return *error = "cannot open the mixer's pipe", false;
    // A small pipe keeps the mixer close behind the game.
    fcntl(pipe_fd, F_SETPIPE_SZ, 4096);
    out = std::fopen(path, "wb");
    if (!out) return *error = "cannot create the file for the mix", false;
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", pipe_path.c_str(), 1);
    // The driver would wait a buffer's length after each write; the pipe paces it.
    SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    recording = true;
    return true;
}

void StopMixRecording() {
    if (!recording) return;
    recording = false;
    // The mixer's writes fail from here on, so its thread can end.
    close(pipe_fd);
    std::fclose(out);
    RemovePipe();
}

static void Fail(const char* what) {
    std::fprintf(stderr, "obrisk-replay: %s\n", what);
    ExitProgram(1);
}

void CheckMixFormat() {
    RemovePipe();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) Fail("the mix cannot be recorded: no audio device is open");
    if (rate != RATE || format != AUDIO_S16LSB || channels != 2)
        Fail("the mix cannot be recorded: the mixer's output is not 44.1 kHz 16-bit little-endian stereo");
}

void RecordMixFrame() {
    char frame[FRAME_BYTES];
    int have = 0;
    while (have < FRAME_BYTES) {
        ssize_t got = read(pipe_fd, frame + have, FRAME_BYTES - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) Fail("the mixer stopped writing its output");
        have += int(got);
    }
    if (std::fwrite(frame, 1, FRAME_BYTES, out) != size_t(FRAME_BYTES)) Fail("cannot write the mix");
    ++frames_recorded;
}
