#pragma once

// Everything before the state loop, in its fixed order: arguments, signal
// and terminate handlers, SDL, window, GL context, GLEW, mixer, key states,
// graphics, level maps, then the window is shown. Each resource pushes its
// release on the exit stack as soon as it exists.
void StartUp(int argc, char** argv);
