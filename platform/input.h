#pragma once
#include <cstdint>

// The key states live in platform/keys.h; this is the rest of the input.
#include "platform/keys.h"

bool MouseInWindow();
int MouseX();
int MouseY();
int MouseWindowX();
int MouseWindowY();
bool ButtonUp(uint8_t button);
bool ButtonDown(uint8_t button);
bool ButtonHeld(uint8_t button);
bool ButtonPressed(uint8_t button);
bool ButtonReleased(uint8_t button);
int LastPressedButton();
bool WheelUp();
bool WheelDown();
bool WheelLeft();
bool WheelRight();
bool MouseInRect(int x, int y, int w, int h);
bool LeftClickInRect(int x, int y, int w, int h);
bool LeftDownInRect(int x, int y, int w, int h);

void SetCursorVisible(bool visible);
void SetMouseGrab(bool grab);
