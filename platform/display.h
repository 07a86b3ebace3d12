#pragma once
#include <cstdint>

// How the 768 x 512 logical picture sits in the window.
struct PictureRect {
    int16_t x, y, w, h;
};

constexpr int LOGICAL_WIDTH = 768;
constexpr int LOGICAL_HEIGHT = 512;

extern bool scale_mode;   // requested: 0 integer scale, 1 free 3:2 scale
extern bool layout_mode;  // the mode the current layout was computed with
extern bool fullscreen;
extern int window_width;  // remembered window size; 0 forces a new layout
extern int window_height;
extern int viewport_width;  // window viewport of the present pass
extern int viewport_height;
extern PictureRect picture_rect;
extern int integer_scale;
extern float free_scale;

// Alt+Return toggles desktop full screen, Ctrl+Return the scaling mode.
void HandleDisplayHotkeys();
// Follows a change of the window size with a new layout and filter.
void UpdateLayout();
// Window pixels to logical pixels with the current layout (not clamped).
void MapToLogical(int window_x, int window_y, int* x, int* y);
