// The operating-system back-end for Linux and the other POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/os.h"

void OsWriteError(const char* const* pieces, int count) {
    iovec parts[8];
    if (count > 8) count = 8;
    for (int i = 0; i < count; ++i) parts[i] = {const_cast<char*>(pieces[i]), std::strlen(pieces[i])};
    writev(STDERR_FILENO, parts, count);
}

// The error output is the record: the launcher and the terminal keep it.
void OsKeepMessage(const char* const*, int) {}

// The launcher finds out first whether a sound device opens, and asks for
// silence itself when none does.
bool OsPlaysOnWithoutAudioDevice() { return false; }

// The launcher starts the programs in their data folder.
void OsEnterProgramFolder() {}

// Names are UTF-8 already, and nothing changes the working directory.
void OsUtf8Arguments(int*, char***) {}

std::string OsPathFromStartFolder(const char* path) { return path; }

// O_NONBLOCK: opening a FIFO does not wait for a writer, nor a device for
// its line. Reads of a regular file never wait, whatever the flag.
std::FILE* OsOpenToRead(const char* path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}

bool OsIsPipeOrDevice(const char* path) {
    struct stat info = {};
    return stat(path, &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

std::FILE* OsOpenToWrite(const char* path) { return std::fopen(path, "wb"); }

static std::string reason_text;

static const char* Reason(const char* what, const char* why) {
    reason_text = std::string(what) + ": " + why;
    return reason_text.c_str();
}

// Waits for each piece of a pipe's or a device's text at most
// OS_PIPE_WAIT_MS: before a writer has opened a FIFO, poll waits on as if
// for data.
static const char* ReadStream(int fd, bool fifo, size_t limit, std::string& text) {
    char chunk[65536];
    while (text.size() <= limit) {
        pollfd ready = {fd, POLLIN, 0};
        const int polled = poll(&ready, 1, OS_PIPE_WAIT_MS);
        if (polled < 0 && errno == EINTR) continue;
        if (polled < 0) return Reason("cannot read", std::strerror(errno));
        if (polled == 0 && text.empty())
            return Reason("cannot read", fifo ? "no program writes into this pipe" : "nothing comes from this device");
        if (polled == 0) return Reason("cannot read", "it stopped sending before its end");
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0) return nullptr;
        if (got < 0 && errno != EAGAIN && errno != EINTR) return Reason("cannot read", std::strerror(errno));
        if (got > 0) text.append(chunk, size_t(got));
    }
    return nullptr;
}

const char* OsReadWholeFile(const char* path, size_t limit, std::string& text) {
    text.clear();
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Reason("cannot open", std::strerror(errno));
    struct stat info = {};
    const char* problem = nullptr;
    if (fstat(fd, &info) != 0) {
        problem = Reason("cannot open", std::strerror(errno));
    } else if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        problem = ReadStream(fd, S_ISFIFO(info.st_mode), limit, text);
    } else {
        // A folder fails here, as EISDIR.
        char chunk[65536];
        ssize_t got = 0;
        while (text.size() <= limit && (got = read(fd, chunk, sizeof chunk)) != 0) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                problem = Reason("cannot read", std::strerror(errno));
                break;
            }
            text.append(chunk, size_t(got));
        }
    }
    close(fd);
    return problem;
}

// Whether the regular file open for writing as `written` may be emptied: it
// is empty, or its first bytes are `own_start`. Read through a descriptor
// of its own, checked to be the same file.
static bool MayEmpty(const char* path, const struct stat& written, const char* own_start) {
    if (written.st_size == 0) return true;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info = {};
    const size_t length = std::strlen(own_start);
    std::string start(length, '\0');
    const bool same = fstat(fd, &info) == 0 && info.st_dev == written.st_dev && info.st_ino == written.st_ino;
    const bool ours = same && pread(fd, &start[0], length, 0) == ssize_t(length) && start == own_start;
    close(fd);
    return ours;
}

OsFile OsCreateOwnFile(const char* path, const char* own_start, OsCreateProblem* problem) {
    *problem = OS_CREATE_FAILED;
    // Not emptied on opening: the file may be another process's, or not a
    // recording. O_NONBLOCK: a FIFO that no process reads fails at once
    // (ENXIO) instead of waiting for a reader, and writes into a full pipe
    // return at once instead of holding up play.
    const int fd = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == ENXIO) *problem = OS_CREATE_NO_READER;
        return OS_NO_FILE;
    }
    struct stat info = {};
    if (fstat(fd, &info) != 0) {
        const int reason = errno;
        close(fd);
        errno = reason;
        return OS_NO_FILE;
    }
    if (!S_ISREG(info.st_mode)) return fd;
    int reason = 0;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        reason = errno;
        if (reason == EWOULDBLOCK) *problem = OS_CREATE_IN_USE;
    } else if (!MayEmpty(path, info, own_start)) {
        *problem = OS_CREATE_NOT_OURS;
    } else if (ftruncate(fd, 0) != 0) {
        reason = errno;
    } else {
        return fd;
    }
    close(fd);
    errno = reason;
    return OS_NO_FILE;
}

static long NowMs() {
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return long(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

long OsWrite(OsFile file, const char* data, size_t size, int wait_ms) {
    const long deadline = NowMs() + wait_ms;
    size_t done = 0;
    while (done < size) {
        const ssize_t written = write(int(file), data + done, size - done);
        if (written > 0) {
            done += size_t(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN) return -1;
        pollfd ready = {int(file), POLLOUT, 0};
        const long left = deadline - NowMs();
        if (left <= 0 || poll(&ready, 1, int(left)) <= 0) break;
    }
    return long(done);
}

void OsClose(OsFile file) { close(int(file)); }

static OsQuitHandler quit_handler = nullptr;
static OsCrashHandler crash_handler = nullptr;
static pid_t handler_pid = 0;
static pthread_t main_thread;

bool OsOnMainThread() { return pthread_equal(pthread_self(), main_thread); }

bool OsFaultedThreadMayReport() { return false; }

static void OnSignal(int signal_number, siginfo_t* info, void*) {
    // A child process (the message box's helper) dies as if unhandled
    // instead of reporting for us.
    if (getpid() != handler_pid) {
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    switch (signal_number) {
    case SIGINT:
    case SIGTERM:
    case SIGHUP:
        quit_handler();
        // Interrupts a blocking call of the main thread (reading a FIFO,
        // say), so that it gets to see the request.
        if (!OsOnMainThread()) pthread_kill(main_thread, signal_number);
        return;
    default:
        crash_handler(signal_number, info->si_code <= 0 && info->si_pid != handler_pid);
    }
}

static bool Install(int signal_number, int flags) {
    struct sigaction action = {};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | flags;
    sigemptyset(&action.sa_mask);
    return sigaction(signal_number, &action, nullptr) == 0;
}

bool OsHookSignals(OsQuitHandler on_quit, OsCrashHandler on_crash) {
    quit_handler = on_quit;
    crash_handler = on_crash;
    handler_pid = getpid();
    main_thread = pthread_self();
    bool installed = true;
    // Without SA_RESTART a quit signal makes a blocked call of the main
    // thread fail instead of waiting on; the failure then exits cleanly.
    static const int quit_signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int signal_number : quit_signals) installed &= Install(signal_number, 0);
    static const int fatal_signals[] = {SIGILL, SIGFPE, SIGSEGV, SIGABRT, SIGBUS};
    for (int signal_number : fatal_signals) installed &= Install(signal_number, SA_RESTART);
    // A reader that went away, or a full file-size limit, is a write error.
    installed &= std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    installed &= std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    return installed;
}

// The message box shows in a child process, which must not outlive us.
static pid_t forking_pid = 0;

static void BeforeFork() { forking_pid = getpid(); }

static void InForkedChild() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have ended before the line above.
    if (getppid() != forking_pid) _exit(1);
}

bool OsHookForks() { return pthread_atfork(BeforeFork, nullptr, InForkedChild) == 0; }

static timer_t watchdog;
static volatile std::sig_atomic_t watchdog_status = 0;

static void OnWatchdog(int) { _exit(watchdog_status); }

bool OsCreateWatchdog() {
    struct sigaction alarm = {};
    alarm.sa_handler = OnWatchdog;
    sigemptyset(&alarm.sa_mask);
    sigevent event = {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    bool created = sigaction(SIGALRM, &alarm, nullptr) == 0;
    created &= timer_create(CLOCK_MONOTONIC, &event, &watchdog) == 0;
    return created;
}

void OsSetWatchdog(long milliseconds, int status) {
    watchdog_status = status;
    itimerspec when = {};
    when.it_value.tv_sec = milliseconds / 1000;
    when.it_value.tv_nsec = milliseconds % 1000 * 1000000;
    timer_settime(watchdog, 0, &when, nullptr);
}

void OsExitNow(int status) { _exit(status); }

void OsWaitForever() {
    for (;;) pause();
}

void OsRunProgramBeside(const char* name, char** argv) {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return;
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (!slash || size_t(slash + 1 - path) + std::strlen(name) >= sizeof path) {
        errno = ENAMETOOLONG;
        return;
    }
    std::strcpy(slash + 1, name);
    argv[0] = path;
    execv(path, argv);
}
