#pragma once

// When the browser's game steps run and which of them are drawn: the game
// keeps its 100 steps a second of real time, and where drawing falls behind,
// steps run without being drawn. At most MAX_SKIPPED_FRAMES in a row go
// undrawn, so a machine too slow for real time slows the game down instead
// of showing nothing, and the schedule forgives a debt it could only pay
// back in a rush. Times are milliseconds of the page's clock.
#include "platform/frame.h"

constexpr double STEP_MS = MIN_FRAME_TICKS;
constexpr int MAX_SKIPPED_FRAMES = 4;
// Debt beyond this is forgiven: a longer stall is lost time, not a rush.
constexpr double MAX_LATE_MS = 10 * STEP_MS;

struct StepSchedule {
    double next_due;       // the time the coming step may start
    int skipped_in_a_row;  // undrawn frames since the last drawn one
};

// A schedule whose first step may start at `now`.
inline StepSchedule StartSchedule(double now) { return {now, 0}; }

// Whether the frame finished at `now` is drawn: when the page has shown
// the last picture (`page_ready`; pictures it has no time to show only cost
// time) and the game is less than a whole step behind (a timer firing a
// little late is no reason), and always after MAX_SKIPPED_FRAMES undrawn
// frames.
inline bool DrawFrame(StepSchedule& s, double now, bool page_ready) {
    const bool drawn = (page_ready && now - s.next_due < STEP_MS) || s.skipped_in_a_row >= MAX_SKIPPED_FRAMES;
    s.skipped_in_a_row = drawn ? 0 : s.skipped_in_a_row + 1;
    return drawn;
}

// Milliseconds to wait at `now` before the coming step, 0 when it is due.
inline double WaitBeforeStep(const StepSchedule& s, double now) { return now < s.next_due ? s.next_due - now : 0; }

// The step has started at `now`: the next one is due a step later, but
// never more than MAX_LATE_MS in the past.
inline void StepStarted(StepSchedule& s, double now) {
    s.next_due += STEP_MS;
    if (s.next_due < now - MAX_LATE_MS) s.next_due = now - MAX_LATE_MS;
}
