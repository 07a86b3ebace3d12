#include "platform/signals.h"

#include <csignal>

#include "platform/errors.h"

volatile std::sig_atomic_t quit_requested = 0;

void SignalHandler(int signal_number) {
    switch (signal_number) {
        // Running the exit stack here could deadlock: the signal may have
        // interrupted the main thread inside the X11 or GL driver, whose
        // locks the clean-up needs. The next event poll exits instead.
        case SIGINT:
        case SIGTERM:
            quit_requested = 1;
            return;
        case SIGILL:
            RaiseError("SIGILL: Illegal instruction.");
        case SIGFPE:
            RaiseError("SIGFPE: Floating point error.");
        case SIGSEGV:
            RaiseError("SIGSEGV: Segmentation violation.");
        case SIGABRT:
            RaiseError("SIGABRT: Abnormal termination.");
        default:
            RaiseError("Unknown signal.");
    }
}

int InstallSignalHandlers() {
    static const int handled[] = {SIGINT, SIGTERM, SIGILL, SIGFPE, SIGSEGV, SIGABRT};
    int installed = 0;
    for (int signal_number : handled)
        if (std::signal(signal_number, SignalHandler) != SIG_ERR) ++installed;
    return installed;
}
