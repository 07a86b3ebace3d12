#pragma once
#include <string>

extern std::string gl_error_report;
extern bool gl_error_seen;

// Pending GL errors, one line each, end the program in one box.
void ReportGlErrors();
