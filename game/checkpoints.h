#pragma once
#include <cstdint>

constexpr int CHECKPOINT_COUNT = 4;
// The four y values, then the four x values. The last entry lies beyond the
// right end of the level and marks the end of the table.
extern const int32_t checkpoint_table[CHECKPOINT_COUNT * 2];
// The plane in which checkpoint i shows and can be reached.
int CheckpointPlane(int i);

// Refills the energy, then stores the nine saved values.
void SaveGame();
void LoadGame();

// Q gives up; after the retry gate any key loads the save.
void GiveUpOrRetry();
// Draws the bobbing marker of the next checkpoint, and saves when the
// player passes it.
void DrawAndReachCheckpoint();
void DrawDeathText();
