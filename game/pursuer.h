#pragma once
#include "render/color_transform.h"

// Wake-up timer while the ring is held, then the chase and the catch.
void UpdatePursuer();
// The sleeping or awake body, then the glow while it stirs.
void DrawPursuer();
// The awake body at its own position, facing the player, in the given
// plane's colours; the ending draws it too.
void DrawAwakePursuer(int plane, ColorTransform ct);
