#pragma once

// Tiles that react to the player; each reads the active plane only and
// changes the level for the rest of the run.
void BreakCrumblingFloor();
void OpenDoors();
void PickUpRing();
// Puts the ring and the crumbling floors of plane 0 back where the map has
// them, so that a restarted game can be finished again.
void PutBackRingAndCrumblingFloors();
// Kills on a deadly tile; true when the player touches the exit.
bool KillOnDeadlyTileOrReachExit();
