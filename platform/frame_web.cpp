// The frame clock of the browser build. Every NextFrame call is one game
// step, as on the desktop, and the steps keep to real time: when drawing
// falls behind, frames are queued as always but neither drawn nor shown
// (platform/step_schedule.h). A step never looks at whether it is drawn.
// The page gets control back while the game waits for its next step and
// after each drawn frame, so that it shows the picture. While the page is
// hidden the game takes no steps and its sound is paused.
#include "platform/frame_web.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/display.h"
#include "platform/frame.h"
#include "platform/step_schedule.h"
#include "platform/window.h"

bool frame_clock_started = false;
int last_mark = 0;
int frame_delta = 0;
bool every_frame_shown = false;
bool frames_unpaced = false;

static StepSchedule schedule;
static bool frame_shown = true;
// A picture composed since the page last had control.
static bool picture_waiting = false;
static int steps = 0;
static int frames_shown = 0;

// The scale mode the page chose for the stage's size, until the player
// picks one with Ctrl+Return.
static bool scale_chosen_by_page = true;
static bool page_scale_mode = false;

bool FrameShown() { return frame_shown; }

// What the page does for the clock. clang-format would split the
// operators of its JavaScript.
// clang-format off

// Whether the page has shown the last picture: its next animation frame
// has begun since (the browser starts one when it is ready to show more).
static bool PageReady() { return EM_ASM_INT({ return Module.pageReady !== false; }); }

static void WatchPageReady() {
    EM_ASM({
        Module.pageReady = false;
        requestAnimationFrame(() => { Module.pageReady = true; });
    });
}

// Control goes back to the page for one turn of its event loop, without a
// timer's minimum delay.
EM_ASYNC_JS(void, YieldToPage, (), {
    await new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = resolve;
        channel.port2.postMessage(0);
    });
});

// Waits for the page to be visible again with the game's sound suspended;
// the page covers the picture with "Paused" meanwhile.
EM_ASYNC_JS(void, WaitWhileHidden, (), {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) audio.suspend();
    if (Module.onPause) Module.onPause(true);
    await new Promise((resolve) => {
        const visible = () => {
            if (document.hidden) return;
            document.removeEventListener('visibilitychange', visible);
            resolve();
        };
        document.addEventListener('visibilitychange', visible);
        visible();
    });
    if (audio) await audio.resume();
    if (Module.onPause) Module.onPause(false);
});

// clang-format on

bool ChooseFrameShown() {
    frame_shown = every_frame_shown || !frame_clock_started || DrawFrame(schedule, emscripten_get_now(), PageReady());
    return frame_shown;
}

int FrameDelta() { return frame_delta; }

// Control goes back to the page for `ms`, or for one turn at 0.
static void HandOver(double ms) {
    if (ms >= 1)
        emscripten_sleep(unsigned(ms + 0.5));
    else
        YieldToPage();
}

// Where whole-number scaling would leave the picture at 1x in a stage of
// at least 1.5 times its area, the smooth 3:2 fit fills it better.
static bool SmoothFitsBetter(int w, int h) {
    return IntegerLayout(w, h).scale <= 1 && double(w) * h >= 1.5 * LOGICAL_WIDTH * LOGICAL_HEIGHT;
}

// Picks the scale mode for a new stage size; the layout follows in this
// same NextFrame, as after Ctrl+Return.
static void ChooseScaleMode() {
    if (scale_mode != page_scale_mode) scale_chosen_by_page = false;
    if (!scale_chosen_by_page) return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w == window_width && h == window_height) return;
    page_scale_mode = scale_mode = SmoothFitsBetter(w, h);
    window_width = 0;
}

// Tells the page where the picture lies in the canvas, and how it is
// scaled, when that changes.
static void ReportLayout() {
    static PictureRect reported = {0, 0, 0, 0};
    static bool reported_mode = false;
    const PictureRect& r = picture_rect;
    if (r.x == reported.x && r.y == reported.y && r.w == reported.w && r.h == reported.h &&
        layout_mode == reported_mode)
        return;
    reported = r;
    reported_mode = layout_mode;
    EM_ASM(
        {
            if (Module.onLayout) Module.onLayout($0, $1, $2, $3, $4);
        },
        r.x, r.y, r.w, r.h, layout_mode);
}

static void StartClock() {
    frame_clock_started = true;
    // The waits are this clock's own, not SDL's swap and delay.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    schedule = StartSchedule(emscripten_get_now());
    last_mark = int(SDL_GetTicks());
}

void PaceFrame() {
    if (!frame_clock_started) StartClock();
    if (EM_ASM_INT({ return document.hidden; })) {
        WaitWhileHidden();
        // The time away counts for nothing, not for the music fade either.
        schedule = StartSchedule(emscripten_get_now());
        last_mark = int(SDL_GetTicks());
    }
    if (!frames_unpaced) {
        const double wait = WaitBeforeStep(schedule, emscripten_get_now());
        if (wait > 0 || picture_waiting) HandOver(wait);
    }
    // NextFrame composes the picture after this, when the frame is shown.
    picture_waiting = frame_shown;
    if (frame_shown) WatchPageReady();
    StepStarted(schedule, emscripten_get_now());
    const int previous = last_mark;
    last_mark = int(SDL_GetTicks());
    frame_delta = last_mark - previous;
    ++steps;
    if (frame_shown) ++frames_shown;
    EM_ASM(
        {
            if (Module.onStep) Module.onStep($0, $1);
        },
        steps, frames_shown);
    ReportLayout();
    ChooseScaleMode();
}
