#pragma once

// The last frame of the ending; its picture stays on screen from then on.
constexpr int ENDING_LAST_FRAME = 1555;

// The ending's frame counter, 0 in its first frame.
extern int ending_frame;

// Leaves the player with the home plane, a full meter and no ring.
void StartEnding();
// One frame of the scripted scene; reads no input.
void EndingFrame();
