#pragma once
#include <cstdint>
#include <string>

#include "tests/play_shot.h"

// The invariants, checked after every frame:
// - the stage only moves title -> intro -> play -> ending, and stays in the ending;
// - the render queue holds fewer quads than its capacity;
// - energy within 0..1920, moving by one unit a frame except when set full
//   (ring, checkpoint, restart, ending) or loaded by a retry;
// - velocities and the pursuer's position finite, velocities within their
//   speed limits, the player at most one step (10 pixels) above y = 0;
// - every flag 0 or 1; plane 1 only while holding the ring;
// - message, animation counters, checkpoint_index and ending_frame in range;
//   the ending advances one frame a frame up to its last;
// - death_timer within 0..500, 500 while alive, down by one a dead frame
//   (not below 0); a retry only once the gate opened, loading the nine saved
//   values with the player at rest;
// - without the ring the pursuer sleeps at its place with its timer at -150;
//   asleep it never leaves its place; its timer within -150..201, never
//   negative once awake;
// - checkpoint_index moves by one forwards, alive, past the checkpoint's x,
//   in its plane (and below y 734 for checkpoint 1), or back to 0 by Tab;
// - the save changes only in play, and only to what SaveGame stores from the
//   live values (with a full meter), or to the restart's save on Tab; it never
//   holds the ring without a full meter, plane 1 without the ring, or a
//   stirred pursuer without the ring;
// - Tab restarts the game; the title and intro keep play at its start.
//
// Checks the frame that led from `was` to `now`; `tab` says whether Tab went
// down in its event poll. Returns "" when every invariant holds, else what
// broke.
std::string BrokenInvariant(const PlayShot& was, const PlayShot& now, bool tab);
