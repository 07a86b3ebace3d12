#pragma once

// What differs between operating systems, behind a few plain functions. One
// back-end file beside this one defines all of them, and CMake compiles the
// one for the target system (see cmake/core_sources.cmake): os_posix.cpp for
// Linux and the other POSIX systems, os_windows.cpp for Windows. Nothing
// here names a type of one system; signal numbers are those of <csignal>.
#include <cstdio>

// Writes the pieces one after the other to the error output in one call, so
// that lines written by two threads at once do not mix. Async-signal-safe.
// A program without one (on Windows) writes them to its message file too.
void OsWriteError(const char* const* pieces, int count);

// Makes the program's own folder the working directory where the game is
// one folder that may be unpacked anywhere (Windows). Elsewhere a launcher
// starts the programs in their data folder, and this does nothing.
void OsEnterProgramFolder();

// Creates or empties the file at `path` and opens it for writing, for this
// process alone: while it is open here, another process asking for the same
// file gets null with `in_use` set, and the file as it was. Null with errno
// set for any other failure. (Pipes and devices are not held.)
std::FILE* OsCreateOwnFile(const char* path, bool* in_use);

// The process's signal handlers. Both run in signal context, on any thread,
// and do only async-signal-safe work. A quit signal (SIGINT, SIGTERM, and
// SIGHUP where there is one) also interrupts a blocking call of the main
// thread, so that it gets to see the request. A crash signal (SIGILL,
// SIGFPE, SIGSEGV, SIGABRT, and SIGBUS where there is one) comes
// `from_outside` when another process sent it: then nothing broke, and the
// interrupted code may go on. Where a write to a closed pipe or past the
// file-size limit raises a signal (SIGPIPE, SIGXFSZ), it is ignored: the
// write fails instead.
typedef void (*OsQuitHandler)();
typedef void (*OsCrashHandler)(int signal_number, bool from_outside);

// Installs the two handlers; the calling thread is from now on the main
// thread. True when every signal took.
bool OsHookSignals(OsQuitHandler on_quit, OsCrashHandler on_crash);
// Child processes that libraries start (the message box's helper) end with
// this process, and die of their own signals instead of reporting them as
// ours. True when it took.
bool OsHookForks();

// The watchdog ends the process with `status` when `milliseconds` have
// passed, unless it is set again first; 0 milliseconds stops it. Set is
// async-signal-safe; create it once, before it is set.
bool OsCreateWatchdog();
void OsSetWatchdog(long milliseconds, int status);

// Whether the calling thread is the one that installed the signal handlers.
bool OsOnMainThread();
// Whether a thread that faulted may still show the error box and run the
// exit stack: yes where a thread can take a lock again that it holds
// already (Windows), no where the fault may have left Xlib's or the
// driver's lock held for good (POSIX).
bool OsFaultedThreadMayReport();
// Ends the process at once, with no clean-up. Async-signal-safe.
[[noreturn]] void OsExitNow(int status);
// Parks the calling thread for good, until another ends the process.
// Async-signal-safe.
[[noreturn]] void OsWaitForever();

// Runs the program `name` (without ".exe") from this program's own folder in
// place of this one, with the arguments `argv` (null-terminated; its first
// is replaced by the program's path), and ends with its status. Returns
// only when it could not be started, with errno set.
void OsRunProgramBeside(const char* name, char** argv);
