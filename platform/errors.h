#pragma once
#include <sstream>

// Messages built from pieces are composed here: ClearMessageLog, append, then
// RaiseMessageLog (fatal) or ShowWarning(message_log.str()).
extern std::stringstream message_log;

void ClearMessageLog();
[[noreturn]] void RaiseMessageLog();

// "Obrisk - Error" box, then ExitProgram with status 1.
[[noreturn]] void RaiseError(const char* text);
// "Obrisk - Warning" box and the -nowarn hint box; silenced by -nowarn.
void ShowWarning(const char* text);
void ShowInfo(const char* text);

void OnTerminate();
void OnUnexpected();
