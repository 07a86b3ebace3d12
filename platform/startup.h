#pragma once
#include <SDL.h>

// Created by StartUp, released only from the exit stack.
extern SDL_Window* window;
extern SDL_GLContext gl_context;

// Everything before the state loop, in its fixed order: arguments, signal
// and terminate handlers, SDL, window, GL context, GLEW, mixer, key states,
// graphics, level maps, then the window is shown. Each resource pushes its
// release on the exit stack as soon as it exists.
void StartUp(int argc, char** argv);
