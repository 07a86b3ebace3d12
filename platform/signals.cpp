#include "platform/signals.h"

#include <csignal>

#include "platform/errors.h"
#include "platform/exit_stack.h"

void SignalHandler(int signal_number) {
    switch (signal_number) {
        case SIGINT:
        case SIGTERM:
            ExitProgram(0);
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
