#pragma once

#include <csignal>

// Set by SIGINT and SIGTERM; the frame pump's event poll then ends the
// process cleanly, like a quit event.
extern volatile std::sig_atomic_t quit_requested;

// SIGINT and SIGTERM request a clean exit; the crash signals are fatal
// errors naming the signal.
void SignalHandler(int signal_number);

// Installs SignalHandler for the six signals; returns how many took.
int InstallSignalHandlers();
