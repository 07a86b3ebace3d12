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

// The largest whole-number scale that fits a w x h window (0 below
// 768 x 512), with the picture centred at it.
struct IntegerFit {
    int scale;
    PictureRect rect;
};
IntegerFit IntegerLayout(int w, int h);
// The largest 3:2 picture that fits a w x h window, centred, and its scale.
struct FreeFit {
    float scale;
    PictureRect rect;
};
FreeFit FreeLayout(int w, int h);

// Follows a change of the window size with a new layout; true when it made
// one, so the caller sets the picture filter for layout_mode.
bool UpdateLayout();
// Window pixels to logical pixels with the current layout (not clamped).
void MapToLogical(int window_x, int window_y, int* x, int* y);
