#pragma once

// SIGINT and SIGTERM end the process cleanly; the crash signals are fatal
// errors naming the signal.
void SignalHandler(int signal_number);

// Installs SignalHandler for the six signals; returns how many took.
int InstallSignalHandlers();
