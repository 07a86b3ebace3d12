#pragma once

// The per-frame input update that NextFrame runs: ageing of the key states,
// the event poll (a quit event ends the program), one mouse sample.
void UpdateInput();
