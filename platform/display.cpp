/*
 * Fits the logical picture into the window and maps mouse positions back. UpdateLayout compares
 * the real size with the remembered one, picks the integer or free layout and stores the results
 * in globals that MapToLogical reads. A changed scale_mode takes effect only with the next new
 * layout.
 */
#include "platform/display.h"

#include <SDL.h>

#include "platform/window.h"

bool scale_mode = 0;
bool layout_mode = 0;
bool fullscreen = 0;
int window_width = 0;
int window_height = 0;
int viewport_width = 0;
int viewport_height = 0;
PictureRect picture_rect = {0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT};
int integer_scale = 0;
float free_scale = 0;

// For 1920 x 1080 both divisions give 2, so the picture is 1536 x 1024 at (192, 28).
IntegerFit IntegerLayout(int w, int h) {
    const int scale = w / LOGICAL_WIDTH < h / LOGICAL_HEIGHT ? w / LOGICAL_WIDTH : h / LOGICAL_HEIGHT;
    const int pw = scale * LOGICAL_WIDTH;
    const int ph = scale * LOGICAL_HEIGHT;
    return {scale, {int16_t((w - pw) / 2), int16_t((h - ph) / 2), int16_t(pw), int16_t(ph)}};
}

// At 1920 x 1080 the window is wider than 3:2, so height decides: 1620 x 1080 at x 150.
FreeFit FreeLayout(int w, int h) {
    const float width = float(w);
    const float height = float(h);
    if (width / height > 1.5f)
        return {height / LOGICAL_HEIGHT,
                {int16_t((width - 1.5f * height) * 0.5f), 0, int16_t(1.5f * height), int16_t(h)}};
    return {width / LOGICAL_WIDTH, {0, int16_t((height - width / 1.5f) * 0.5f), int16_t(w), int16_t(width / 1.5f)}};
}

bool UpdateLayout() {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w == window_width && h == window_height) return false;
    window_width = viewport_width = w;
    window_height = viewport_height = h;
    layout_mode = scale_mode;
    if (!layout_mode) {
        const IntegerFit fit = IntegerLayout(w, h);
        integer_scale = fit.scale;
        picture_rect = fit.rect;
        // A window below 768 x 512 (full screen on a small display) has no
        // whole-number scale: lay it out and map the mouse as free mode does.
        if (integer_scale == 0) layout_mode = 1;
    }
    if (layout_mode) {
        const FreeFit fit = FreeLayout(w, h);
        free_scale = fit.scale;
        picture_rect = fit.rect;
    }
    return true;
}

// UpdateLayout must have run first, since both scales start at 0 and divide here.
void MapToLogical(int window_x, int window_y, int* x, int* y) {
    if (layout_mode) {
        *x = int((window_x - picture_rect.x) / free_scale);
        *y = int((window_y - picture_rect.y) / free_scale);
    } else {
        *x = (window_x - picture_rect.x) / integer_scale;
        *y = (window_y - picture_rect.y) / integer_scale;
    }
}
