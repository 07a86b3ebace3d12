#pragma once

// The per-frame input update that NextFrame runs: ageing of the key states,
// the event poll (a quit event or a SIGINT/SIGTERM ends the program), one
// mouse sample.
void UpdateInput();
