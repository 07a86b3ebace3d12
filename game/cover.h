#pragma once

// Covers the whole screen with the top-left texel of the home plane's
// background at a fixed opacity (0..255), for the fades of title and intro.
void DrawScreenCover(int opacity);
