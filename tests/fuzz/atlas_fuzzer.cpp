// The atlas loader on any `texture` file: it either uploads a 1024 x 1024
// picture or raises its fatal error, and never reads or writes out of bounds.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "null_platform/fake_gl.h"
#include "render/graphics.h"
#include "tests/fuzz/fatal_return.h"

// The loader reads `texture` from the working directory: that is a private
// folder of this process (under TMPDIR), entered only around the call, so
// that the fuzzer's own relative paths keep working.
static std::string folder;
static int home_folder = -1;
static int texture_folder = -1;

static void RemoveFolder() {
    unlinkat(texture_folder, "texture", 0);
    rmdir(folder.c_str());
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* temp = std::getenv("TMPDIR");
    folder = std::string(temp ? temp : "/tmp") + "/obrisk-atlas-fuzz-XXXXXX";
    if (!mkdtemp(&folder[0])) std::abort();
    home_folder = open(".", O_RDONLY | O_DIRECTORY);
    texture_folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (home_folder < 0 || texture_folder < 0) std::abort();
    std::atexit(RemoveFolder);
    return 0;
}

static void Load(const void*) { LoadTextureAtlas(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int file = openat(texture_folder, "texture", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0 || write(file, data, size) != ssize_t(size) || close(file) != 0) std::abort();
    // The fake keeps every upload; only this one matters.
    fake_gl::Reset();
    if (fchdir(texture_folder) != 0) std::abort();
    RunToFatalError(Load, nullptr);
    if (fchdir(home_folder) != 0) std::abort();
    return 0;
}
