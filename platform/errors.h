#pragma once
// Fatal errors. The message log and the boxes come from platform/messages.h,
// which every user of RaiseError needs as well.
#include "platform/messages.h"

[[noreturn]] void RaiseMessageLog();

// "Obrisk - Error" box, then ExitProgram with status 1. A signal caught just
// before decides instead (ActOnCaughtSignal): the failure is most likely
// the interrupted call's.
[[noreturn]] void RaiseError(const char* text);

void OnTerminate();
void OnUnexpected();
