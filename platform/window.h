#pragma once
#include <SDL.h>

// Created by StartUp, released only from the exit stack.
extern SDL_Window* window;
extern SDL_GLContext gl_context;
