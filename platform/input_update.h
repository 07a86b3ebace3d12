#pragma once

// The per-frame input update that NextFrame runs: ageing of the key states,
// the event poll (a quit event or a SIGINT/SIGTERM ends the program), one
// mouse sample.
void UpdateInput();

// A key source (the keyboard, a pad's button or stick) went down: the key
// is pressed and is the LastPressedKey.
void PressKey(int scancode);
// A key source let go: the key is released once no other source holds it.
void ReleaseKey(int scancode);
// Forgets what the keyboard holds; for the tests.
void ResetKeyboardHolds();
