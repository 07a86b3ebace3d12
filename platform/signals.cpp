#include "platform/signals.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/exit_stack.h"

volatile std::sig_atomic_t quit_requested = 0;

// The crash signal whose error box the main thread still has to show.
static volatile std::sig_atomic_t caught_fatal_signal = 0;
static volatile std::sig_atomic_t watchdog_status = 0;
static pid_t handler_pid = 0;
static pthread_t main_thread;
static timer_t watchdog;

// How long the process may take to end after a quit signal, and to clean up
// after a crash signal.
static const long QUIT_LIMIT_MS = 800;
static const long FATAL_LIMIT_MS = 2000;

static const char* SignalMessage(int signal_number) {
    switch (signal_number) {
    case SIGILL:
        return "SIGILL: Illegal instruction.";
    case SIGFPE:
        return "SIGFPE: Floating point error.";
    case SIGSEGV:
        return "SIGSEGV: Segmentation violation.";
    case SIGABRT:
        return "SIGABRT: Abnormal termination.";
    default:
        return "Unknown signal.";
    }
}

static void SetWatchdog(long milliseconds) {
    itimerspec when = {};
    when.it_value.tv_sec = milliseconds / 1000;
    when.it_value.tv_nsec = milliseconds % 1000 * 1000000;
    timer_settime(watchdog, 0, &when, nullptr);
}

static void ArmWatchdog(long milliseconds, int status) {
    watchdog_status = status;
    SetWatchdog(milliseconds);
}

static void StopWatchdog() { SetWatchdog(0); }

static void OnWatchdog(int) { _exit(watchdog_status); }

static bool OnMainThread() { return pthread_equal(pthread_self(), main_thread); }

static void OnQuitSignal(int signal_number) {
    // Under a fatal error's box or in the clean-up after it, the process is
    // already ending with status 1; only the box would keep it waiting.
    if (fatal_error_raised || caught_fatal_signal) _exit(1);
    if (!quit_requested) {
        quit_requested = 1;
        ArmWatchdog(QUIT_LIMIT_MS, 0);
    }
    // Interrupts a blocking call of the main thread (reading a FIFO, say),
    // so that it gets to see the request.
    if (!OnMainThread()) pthread_kill(main_thread, signal_number);
}

static void OnFatalSignal(int signal_number, const siginfo_t* info) {
    WriteMessageLine("Obrisk - Error", SignalMessage(signal_number));
    // A second crash, one under an error box or during a quit: nothing more
    // can safely be shown.
    if (caught_fatal_signal || fatal_error_raised || quit_requested) _exit(1);
    caught_fatal_signal = signal_number;
    ArmWatchdog(FATAL_LIMIT_MS, 1);
    // Sent by another process, the signal broke nothing: the interrupted
    // code goes on and the main thread shows the box at its next event poll.
    if (info->si_code <= 0 && info->si_pid != handler_pid) return;
    // A real fault or abort(): the interrupted code cannot go on. Another
    // thread waits here for the main thread to finish; on the main thread,
    // which may hold the locks of Xlib or the driver, nothing can be shown.
    if (!OnMainThread())
        for (;;) pause();
    _exit(1);
}

void SignalHandler(int signal_number, siginfo_t* info, void*) {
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
        OnQuitSignal(signal_number);
        return;
    default:
        OnFatalSignal(signal_number, info);
    }
}

// The message box shows in a child process, which must not outlive us.
static pid_t forking_pid = 0;

static void BeforeFork() { forking_pid = getpid(); }

static void InForkedChild() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have ended before the line above.
    if (getppid() != forking_pid) _exit(1);
}

static bool Install(int signal_number, int flags) {
    struct sigaction action = {};
    action.sa_sigaction = SignalHandler;
    action.sa_flags = SA_SIGINFO | flags;
    sigemptyset(&action.sa_mask);
    return sigaction(signal_number, &action, nullptr) == 0;
}

bool InstallSignalHandlers() {
    handler_pid = getpid();
    main_thread = pthread_self();
    bool installed = pthread_atfork(BeforeFork, nullptr, InForkedChild) == 0;

    struct sigaction alarm = {};
    alarm.sa_handler = OnWatchdog;
    sigemptyset(&alarm.sa_mask);
    sigevent event = {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    installed &= sigaction(SIGALRM, &alarm, nullptr) == 0;
    installed &= timer_create(CLOCK_MONOTONIC, &event, &watchdog) == 0;

    // Without SA_RESTART a quit signal makes a blocked call of the main
    // thread fail instead of waiting on; the failure then exits cleanly.
    static const int quit_signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int signal_number : quit_signals) installed &= Install(signal_number, 0);
    static const int fatal_signals[] = {SIGILL, SIGFPE, SIGSEGV, SIGABRT};
    for (int signal_number : fatal_signals) installed &= Install(signal_number, SA_RESTART);
    return installed;
}

void ActOnCaughtSignal() {
    if (quit_requested) ExitProgram(0);
    const int signal_number = caught_fatal_signal;
    if (!signal_number) return;
    // Its reason is on stderr already. A box waiting for a click is no hang,
    // but the clean-up after it gets the limit again.
    StopWatchdog();
    ShowErrorBox(SignalMessage(signal_number));
    // A fatal error in the clean-up shows its own box.
    caught_fatal_signal = 0;
    ArmWatchdog(FATAL_LIMIT_MS, 1);
    ExitProgram(1);
}
