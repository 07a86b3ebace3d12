/*
 * Holds the step count of a run and draws it as a clock, if asked for.
 */
#include "game/run_clock.h"

#include <cstdio>

#include "render/color_transform.h"
#include "render/text.h"

int play_steps = 0;
bool run_timer_shown = false;

std::string FormatGameTime(int steps) {
    char text[32];
    // 100 steps a second make 6000 a minute: 12345 steps give "2:03.45".
    std::snprintf(text, sizeof text, "%d:%02d.%02d", steps / 6000, steps / 100 % 60, steps % 100);
    return text;
}

void DrawRunTimer() {
    if (!run_timer_shown || play_steps == 0) return;
    static const ColorTransform white(0, 255, 0, 255, 0, 255, 0, 255);
    DrawText(FormatGameTime(play_steps).c_str(), RUN_TIMER_RIGHT, RUN_TIMER_TOP, TEXT_ALIGN_RIGHT, white);
}
