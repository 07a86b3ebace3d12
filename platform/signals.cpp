#include "platform/signals.h"

#include "platform/exit_stack.h"
#include "platform/messages.h"
#include "platform/os.h"

volatile std::sig_atomic_t quit_requested = 0;

// The crash signal whose error box the main thread still has to show.
static volatile std::sig_atomic_t caught_fatal_signal = 0;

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
#ifdef SIGBUS  // not on Windows
    case SIGBUS:
        return "SIGBUS: Bus error.";
#endif
    default:
        return "Unknown signal.";
    }
}

void OnQuitSignal() {
    // Under a fatal error's box or in the clean-up after it, the process is
    // already ending with status 1; only the box would keep it waiting.
    if (fatal_error_raised || caught_fatal_signal) OsExitNow(1);
    if (!quit_requested) {
        quit_requested = 1;
        OsSetWatchdog(QUIT_LIMIT_MS, 0);
    }
}

void OnCrashSignal(int signal_number, bool from_outside) {
    WriteMessageLine("Obrisk - Error", SignalMessage(signal_number));
    // A second crash, one under an error box or during a quit: nothing more
    // can safely be shown.
    if (caught_fatal_signal || fatal_error_raised || quit_requested) OsExitNow(1);
    caught_fatal_signal = signal_number;
    OsSetWatchdog(FATAL_LIMIT_MS, 1);
    // Sent by another process, the signal broke nothing: the interrupted
    // code goes on and the main thread shows the box at its next event poll.
    if (from_outside) return;
    // A real fault or abort(): the interrupted code cannot go on. Another
    // thread waits here for the main thread to finish. The main thread
    // shows the box itself only where the locks it may hold (Xlib's, the
    // driver's) cannot block it.
    if (!OsOnMainThread()) OsWaitForever();
    if (OsFaultedThreadMayReport()) ActOnCaughtSignal();
    OsExitNow(1);
}

bool InstallSignalHandlers() {
    bool installed = OsHookForks();
    installed &= OsCreateWatchdog();
    installed &= OsHookSignals(OnQuitSignal, OnCrashSignal);
    return installed;
}

void ActOnCaughtSignal() {
    if (quit_requested) ExitProgram(0);
    const int signal_number = caught_fatal_signal;
    if (!signal_number) return;
    // Its reason is on stderr already. A box waiting for a click is no hang,
    // but the clean-up after it gets the limit again.
    OsSetWatchdog(0, 1);
    ShowErrorBox(SignalMessage(signal_number));
    // A fatal error in the clean-up shows its own box.
    caught_fatal_signal = 0;
    OsSetWatchdog(FATAL_LIMIT_MS, 1);
    ExitProgram(1);
}
