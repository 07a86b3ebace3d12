#pragma once

// The browser's frame clock (platform/frame_web.cpp), beyond frame.h: the
// game keeps 100 steps a second of real time and draws what it can.

// Decides, once a frame at the queue's flush, whether this frame is drawn
// and shown; FrameShown repeats the answer for the rest of NextFrame.
bool ChooseFrameShown();

// Set by the replay of recorded runs: every frame drawn (its pictures are
// handed over), and with frames_unpaced no waits either, as the replay then
// hands control back to the browser itself.
extern bool every_frame_shown;
extern bool frames_unpaced;
