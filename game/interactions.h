#pragma once

// Tiles that react to the player; each reads the active plane only and
// changes the level for the rest of the run.
void BreakCrumblingFloor();
void OpenDoors();
void PickUpRing();
// Kills on a deadly tile; true when the player touches the exit.
bool TouchDeadlyTiles();
