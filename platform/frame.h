#pragma once

// The frame clock, in milliseconds.
constexpr int MIN_FRAME_TICKS = 10;

extern bool frame_clock_started;
extern int last_mark;
extern int frame_delta;

// Sleeps until at least MIN_FRAME_TICKS have passed since the last mark.
void PaceFrame();
// The length of the last paced frame; the music fade steps by it.
int FrameDelta();
// Whether the frame NextFrame is finishing is drawn and shown: always on
// the desktop; the browser leaves out frames it has no time to draw
// (platform/frame_web.cpp, which replaces frame.cpp there).
bool FrameShown();
