/*
 * Holds the shared window and GL context handles, null at first.
 */
#include "platform/window.h"

SDL_Window* window = nullptr;
SDL_GLContext gl_context = nullptr;
