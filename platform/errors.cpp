/*
 * Ends the program on fatal errors: the other functions hand RaiseError a text to show before
 * ExitProgram runs.
 */
#include "platform/errors.h"

#include "platform/exit_stack.h"
#include "platform/signals.h"

void RaiseMessageLog() { RaiseError(message_log.str().c_str()); }

void RaiseError(const char* text) {
    ActOnCaughtSignal();
    ShowFatalMessage(text);
    ExitProgram(1);
}

void OnTerminate() { RaiseError("Abnormal termination. (Probably out of memory.)"); }

void OnUnexpected() { RaiseError("Unexpected exception."); }
