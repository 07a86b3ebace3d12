#pragma once
#include <string>

// Writes the 768 x 512 offscreen picture as DIR/frame-NNNNNN.png, for the
// programs that wrap SDL_GL_SwapWindow (obrisk-replay and the whole-program
// tests' probe): at the swap the offscreen picture holds the frame the game
// drew in the previous loop iteration.
// False, with the reason on stderr, when the picture cannot be written.
bool WriteFrameShot(const std::string& dir, int frame);
