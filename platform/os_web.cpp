// The operating-system back-end for the browser (Emscripten). The page is
// one thread with no signals and no child processes; what ends the program
// ends its page's run, and the page says so.
#include <unistd.h>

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

// The program's file system lives in this page alone: no other process can
// hold a file of it.
std::FILE* OsCreateOwnFile(const char* path, bool* in_use) {
    *in_use = false;
    return std::fopen(path, "w");
}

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
