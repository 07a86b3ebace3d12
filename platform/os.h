#pragma once

// What differs between operating systems, behind a few plain functions. One
// back-end file beside this one defines all of them, and CMake compiles the
// one for the target system (see cmake/core_sources.cmake): os_posix.cpp for
// Linux and the other POSIX systems, os_windows.cpp for Windows, os_web.cpp
// for the browser. Nothing
// here names a type of one system; signal numbers are those of <csignal>.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Writes the pieces one after the other to the error output in one call, so
// that lines written by two threads at once do not mix. Async-signal-safe.
void OsWriteError(const char* const* pieces, int count);

// Appends the pieces, one line, to the message file a player can find and
// send later, after the local time: %LOCALAPPDATA%\Veilhop\messages.txt on
// Windows, where a double-clicked program has no error output to read.
// Nothing elsewhere. Async-signal-safe.
void OsKeepMessage(const char* const* pieces, int count);

// Whether the game plays on silently when no audio device opens (Windows,
// where nothing checks for one before the game starts), instead of ending
// with the error.
bool OsPlaysOnWithoutAudioDevice();

// Makes the program's own folder the working directory where the game is
// one folder that may be unpacked anywhere (Windows). Elsewhere a launcher
// starts the programs in their data folder, and this does nothing.
void OsEnterProgramFolder();

// The program's arguments in UTF-8, the encoding of every name inside the
// program: where main's arguments come in another (the ANSI code page on
// Windows), they are read again from the system; elsewhere they stay as
// they are. Call first; the strings live as long as the process.
void OsUtf8Arguments(int* argc, char*** argv);

// `path` as it names the same file after OsEnterProgramFolder: where that
// changes the working directory (Windows), a relative path becomes a full
// one against the folder the program was started in. Call before it.
std::string OsPathFromStartFolder(const char* path);

// Opens the file at `path` (UTF-8) for reading, without waiting: a FIFO or
// a device is not opened, since opening or reading one may wait for ever
// or never end. Null then, and when it cannot be opened. (A folder may
// open, and then its reads fail.)
std::FILE* OsOpenToRead(const char* path);
// Whether `path` names a FIFO or a device, found out without waiting on it.
bool OsIsPipeOrDevice(const char* path);
// Creates or empties the file at `path` (UTF-8) for writing, as fopen's "wb".
std::FILE* OsOpenToWrite(const char* path);

// Reads all of the file at `path` (UTF-8), at most `limit` bytes and one
// more (which tells a file that is too large), into `text`. A pipe (a FIFO,
// or a shell's pipe named as /dev/stdin) is read as long as something
// comes at least every OS_PIPE_WAIT_MS until its end, and so is a device
// where the system can wait on one: a FIFO that no program writes into
// fails after that long. Null on success, else why
// not, as "cannot open: REASON" or "cannot read: REASON".
constexpr int OS_PIPE_WAIT_MS = 1000;
const char* OsReadWholeFile(const char* path, size_t limit, std::string& text);

// A file opened for writing by OsCreateOwnFile.
typedef std::intptr_t OsFile;
constexpr OsFile OS_NO_FILE = -1;
// Why OsCreateOwnFile created nothing.
enum OsCreateProblem {
    OS_CREATE_FAILED,     // errno tells why
    OS_CREATE_IN_USE,     // another process holds the file
    OS_CREATE_NOT_OURS,   // the file holds something else
    OS_CREATE_NO_READER,  // a FIFO that no process reads
};
// Creates or empties the file at `path` (UTF-8) and opens it for writing,
// for this process alone: while it is open here, another process asking for
// the same file gets OS_CREATE_IN_USE, and the file as it was. An existing
// file is emptied only when it is empty already or begins with `own_start`;
// any other is left as it is. A pipe or a device is not held or emptied,
// and opens without waiting: a FIFO that no process reads is refused.
OsFile OsCreateOwnFile(const char* path, const char* own_start, OsCreateProblem* problem);
// Writes as much of the `size` bytes as the file takes, waiting at most
// `wait_ms` for a pipe whose reader has not taken what it holds already.
// The count written (short only when a pipe stayed full), or -1 with errno
// set when a write failed, whatever went before it.
long OsWrite(OsFile file, const char* data, size_t size, int wait_ms);
void OsClose(OsFile file);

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
