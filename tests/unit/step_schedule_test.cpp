#include "platform/step_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

// A page in the browser's place: a drawn frame costs draw_ms, an undrawn
// one skip_ms, timers fire timer_late_ms after their time, and the page is
// ready for a new picture ready_ms after it got the last one.
struct Page {
    const char* name;
    double draw_ms, skip_ms, timer_late_ms, ready_ms;
    double stall_at_ms = -1, stall_ms = 0;  // one stall of the whole page
};

struct Played {
    int steps = 0, drawn = 0, most_skipped_in_a_row = 0;
};

// Runs the schedule for `seconds` of the page's clock, as the browser's
// frame clock uses it: decide at the flush, work, wait, start the step.
Played Play(const Page& page, double seconds) {
    Played played;
    double now = 0;
    double last_drawn = -1e9;
    int skipped = 0;
    bool stalled = false;
    StepSchedule schedule = StartSchedule(now);
    while (now < seconds * 1000) {
        const bool drawn = DrawFrame(schedule, now, now - last_drawn >= page.ready_ms);
        if (drawn) {
            ++played.drawn;
            last_drawn = now;
            skipped = 0;
        } else {
            played.most_skipped_in_a_row = std::max(played.most_skipped_in_a_row, ++skipped);
        }
        now += drawn ? page.draw_ms : page.skip_ms;
        if (!stalled && page.stall_at_ms >= 0 && now >= page.stall_at_ms) {
            stalled = true;
            now += page.stall_ms;
        }
        const double wait = WaitBeforeStep(schedule, now);
        if (wait > 0) now += wait + page.timer_late_ms;
        StepStarted(schedule, now);
        ++played.steps;
    }
    return played;
}

struct ScheduleCase {
    Page page;
    double min_steps_per_second, max_steps_per_second;
    double min_drawn_per_second, max_drawn_per_second;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.page.name; }

class StepScheduleTest : public testing::TestWithParam<ScheduleCase> {};

TEST_P(StepScheduleTest, KeepsRealTimeAndDrawsWhatThePageCanShow) {
    const ScheduleCase& c = GetParam();
    const double seconds = 20;
    const Played played = Play(c.page, seconds);
    EXPECT_LE(played.most_skipped_in_a_row, MAX_SKIPPED_FRAMES);
    EXPECT_GE(played.steps / seconds, c.min_steps_per_second);
    EXPECT_LE(played.steps / seconds, c.max_steps_per_second);
    EXPECT_GE(played.drawn / seconds, c.min_drawn_per_second);
    EXPECT_LE(played.drawn / seconds, c.max_drawn_per_second);
}

INSTANTIATE_TEST_SUITE_P(Pages, StepScheduleTest,
                         testing::Values(
                             // Quick drawing, timers a little late: every frame drawn, 100 a second.
                             ScheduleCase{{"fast", 2, 0.5, 1.5, 0}, 99, 100.5, 99, 100.5},
                             // A visible window without a graphics card: a third of the frames.
                             ScheduleCase{{"software", 30, 0.5, 1, 0}, 99, 100.5, 25, 34},
                             // The page shows 20 pictures a second: more would only cost time.
                             ScheduleCase{{"page at 20 fps", 5, 0.5, 1, 50}, 99, 100.5, 18, 21},
                             // Too slow for real time: it slows down, showing every fifth step.
                             ScheduleCase{{"too slow", 100, 0.5, 1, 0}, 45, 50, 9, 10},
                             // Two seconds lost once: a tenth of a second of it is made up, in a
                             // quick run of undrawn steps, and the rest is forgiven.
                             ScheduleCase{{"stall", 2, 0.5, 1, 0, 5000, 2000}, 90.3, 91, 85, 91}));

TEST(StepScheduleTest, TimersALittleLateDrawEveryFrame) {
    StepSchedule schedule = StartSchedule(0);
    for (double late : {0.0, 1.0, 9.9}) {
        StepStarted(schedule, schedule.next_due);
        EXPECT_TRUE(DrawFrame(schedule, schedule.next_due + late, true)) << late << " ms late";
    }
    EXPECT_FALSE(DrawFrame(schedule, schedule.next_due + STEP_MS, true));
}

}  // namespace
