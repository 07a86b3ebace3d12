#pragma once

// The per-frame input update that NextFrame runs: ageing of the key states,
// the event poll (a quit event or a caught quit or crash signal ends the
// program), the recorder's frame end, one mouse sample.
void UpdateInput();
