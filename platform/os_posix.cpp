// The operating-system back-end for Linux and the other POSIX systems.
#include <fcntl.h>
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

#include "platform/os.h"

void OsWriteError(const char* const* pieces, int count) {
    iovec parts[8];
    if (count > 8) count = 8;
    for (int i = 0; i < count; ++i) parts[i] = {const_cast<char*>(pieces[i]), std::strlen(pieces[i])};
    writev(STDERR_FILENO, parts, count);
}

// The launcher starts the programs in their data folder.
void OsEnterProgramFolder() {}

std::FILE* OsCreateOwnFile(const char* path, bool* in_use) {
    *in_use = false;
    // Not emptied on opening: the file may be another process's.
    const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat info = {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular && (flock(fd, LOCK_EX | LOCK_NB) != 0 || ftruncate(fd, 0) != 0)) {
        const int reason = errno;
        *in_use = reason == EWOULDBLOCK;
        close(fd);
        errno = reason;
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "w");
    if (!file) close(fd);
    return file;
}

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
