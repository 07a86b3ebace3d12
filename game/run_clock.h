#pragma once
#include <string>

// The game time of a run, the time a run is raced on: the steps of play,
// counted from the first step of play (the frame after the intro's last) up
// to and with the step that starts the ending, at 100 steps a second. It
// stands still from then on. Tab restarts and retries do not set it back.
extern int play_steps;
// Whether the timer is drawn (-timer); off unless asked for.
extern bool run_timer_shown;

// "m:ss.cc" for `steps` hundredths of a second, minutes without a bound.
std::string FormatGameTime(int steps);

// Queues the timer in the screen's top right corner once play has begun:
// its text's top line and right end.
constexpr int RUN_TIMER_TOP = 6;
constexpr int RUN_TIMER_RIGHT = 760;
void DrawRunTimer();
