/*
 * Return alone does nothing; with Alt and Ctrl both held, one press makes both toggles.
 */
#include "app/display_hotkeys.h"

#include <SDL.h>

#include "platform/display.h"
#include "platform/keys.h"
#include "platform/window.h"

void HandleDisplayHotkeys() {
    if (!KeyPressed(SDL_SCANCODE_RETURN)) return;
    if (KeyDown(SDL_SCANCODE_LALT) || KeyDown(SDL_SCANCODE_RALT)) {
        fullscreen = !fullscreen;
        // To SDL a flag of 0 means back to a window.
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (KeyDown(SDL_SCANCODE_LCTRL) || KeyDown(SDL_SCANCODE_RCTRL)) {
        scale_mode = !scale_mode;
        window_width = 0;
    }
}
