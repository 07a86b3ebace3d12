#pragma once

// Z flips the level between the planes while the ring is held.
void ShiftPlane();
// The glow around the player in the shifted plane, fading with the energy.
void DrawAura();
// Steps the meter (drain or refill, low-energy blips, exhaustion) and draws
// its icon and bar; only with the ring.
void UpdateEnergy();
// Marks every death in the shifted plane once, whatever its cause.
void PlayBurnSound();
