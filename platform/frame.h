#pragma once
#include <string>

constexpr int MIN_FRAME_TICKS = 10;

// Frame clock in milliseconds.
extern bool frame_clock_started;
extern int last_mark;
extern int frame_delta;

extern std::string gl_error_report;
extern bool gl_error_seen;

// Pending GL errors, one line each, end the program in one box.
void ReportGlErrors();
// Sleeps until at least MIN_FRAME_TICKS have passed since the last mark.
void PaceFrame();
// Composes the offscreen picture into the window, then rebinds the
// offscreen picture for the next frame's drawing.
void PresentPicture();
