// obrisk-pgo-train: the training run of a profile-guided build (OBRISK_PGO,
// see cmake/pgo.cmake). Drives each recorded run given through the real
// program sequence on the null platform, as obrisk-frame-bench does:
// the buffer upload is a plain copy and the fakes' call logs are emptied
// every frame, so what the profile sees is our own code at play.
//   obrisk-pgo-train RUN.run...
#include <GL/glew.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "null_platform/fake_calls.h"
#include "null_platform/fake_gl.h"
#include "null_platform/fake_sdl.h"
#include "render/render_queue.h"
#include "tools/replay/recorded_run.h"
#include "tools/replay/run_driver.h"

static uint8_t uploaded[QUEUE_VBO_BYTES];

static void GLAPIENTRY CopyUpload(GLenum, GLintptr offset, GLsizeiptr size, const void* data) {
    std::memcpy(uploaded + offset, data, size_t(size));
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: obrisk-pgo-train RUN.run...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        RecordedRun run;
        std::string error;
        if (!ReadRecordedRun(argv[i], run, error)) {
            std::fprintf(stderr, "obrisk-pgo-train: %s\n", error.c_str());
            return 2;
        }
        StartRunDriver();
        __glewBufferSubData = CopyUpload;
        const int last_frame = run.end_frame >= 0 ? run.end_frame : run.events.empty() ? 0 : run.events.back().frame;
        size_t next = 0;
        std::vector<RunEvent> events;
        while (run_frame <= last_frame) {
            events.clear();
            while (next < run.events.size() && run.events[next].frame == run_frame)
                events.push_back(run.events[next++]);
            fake_gl::calls.clear();
            fake_gl::draws.clear();
            fake_sdl::calls.clear();
            fake_calls::log.clear();
            DriveFrame(events);
        }
        std::printf("trained on %s: %d frames\n", argv[i], run_frame);
    }
}
