#pragma once

// Everything before the state loop, in its fixed order: arguments, signal
// and terminate handlers, SDL (with game controllers), window, GL context,
// GLEW, mixer, key states, graphics, level maps, then the window is shown
// and a recording asked for with -record starts. Each resource pushes its
// release on the exit stack as soon as it exists.
void StartUp(int argc, char** argv);
