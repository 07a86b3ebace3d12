// The operating-system back-end for the browser (Emscripten). The page is
// one thread with no signals and no child processes; what ends the program
// ends its page's run, and the page says so.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/os.h"

// Goes to the page's error output, one line in one call.
void OsWriteError(const char* const* pieces, int count) {
    std::string line;
    for (int i = 0; i < count; ++i) line += pieces[i];
    if (write(STDERR_FILENO, line.data(), line.size()) < 0) return;
}

// The page's error output is the record.
void OsKeepMessage(const char* const*, int) {}

// The browser always gives the page an audio output.
bool OsPlaysOnWithoutAudioDevice() { return false; }

// The page preloads the game's files into the working directory.
void OsEnterProgramFolder() {}

// Names are UTF-8 already, and nothing changes the working directory.
void OsUtf8Arguments(int*, char***) {}

std::string OsPathFromStartFolder(const char* path) { return path; }

// The page's files live in its memory: none of them is a pipe or a device
// that could hold up a read.
std::FILE* OsOpenToRead(const char* path) { return std::fopen(path, "rb"); }

bool OsIsPipeOrDevice(const char*) { return false; }

std::FILE* OsOpenToWrite(const char* path) { return std::fopen(path, "wb"); }

static std::string reason_text;

static const char* Reason(const char* what) {
    reason_text = std::string(what) + ": " + std::strerror(errno);
    return reason_text.c_str();
}

const char* OsReadWholeFile(const char* path, size_t limit, std::string& text) {
    text.clear();
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return Reason("cannot open");
    char chunk[65536];
    size_t got = 0;
    while (text.size() <= limit && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    const bool failed = std::ferror(file);
    const char* problem = failed ? Reason("cannot read") : nullptr;
    std::fclose(file);
    return problem;
}

// No other process can hold a file of the page; a file that holds something
// else than `own_start` is left as it is.
OsFile OsCreateOwnFile(const char* path, const char* own_start, OsCreateProblem* problem) {
    *problem = OS_CREATE_FAILED;
    if (std::FILE* existing = std::fopen(path, "rb")) {
        const size_t length = std::strlen(own_start);
        std::string start(length, '\0');
        const size_t got = std::fread(&start[0], 1, length, existing);
        std::fclose(existing);
        if (got > 0 && (got < length || start != own_start)) {
            *problem = OS_CREATE_NOT_OURS;
            return OS_NO_FILE;
        }
    }
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    return fd < 0 ? OS_NO_FILE : fd;
}

long OsWrite(OsFile file, const char* data, size_t size, int) {
    size_t done = 0;
    while (done < size) {
        const ssize_t written = write(int(file), data + done, size - done);
        if (written < 0) return -1;
        done += size_t(written);
    }
    return long(done);
}

void OsClose(OsFile file) { close(int(file)); }

// No signals reach a page: there is nothing to hook, and nothing failed.
bool OsHookSignals(OsQuitHandler, OsCrashHandler) { return true; }

// A page starts no processes.
bool OsHookForks() { return true; }

// The watchdog is set only after a quit or crash signal, which never come.
bool OsCreateWatchdog() { return true; }
void OsSetWatchdog(long, int) {}

bool OsOnMainThread() { return true; }

// Asked only after a crash signal, which never comes.
bool OsFaultedThreadMayReport() { return false; }

void OsExitNow(int status) { _exit(status); }

// The page runs one thread, so no other thread would end the process.
void OsWaitForever() { _exit(1); }
