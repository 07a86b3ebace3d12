#pragma once
#include <string>

// Pictures of the logical screen every N frames, for the programs that wrap
// SDL_GL_SwapWindow (obrisk-replay and the whole-program tests' probe). The
// same frames get the same file names in both.
void StartFrameShots(int every, const std::string& dir);
// Call in the wrapped swap, before the real one: the offscreen picture then
// holds the frame the game drew in the previous loop iteration.
void ShootBeforeSwap();
