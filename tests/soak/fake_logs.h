#pragma once

// Empties the fakes' call logs, which grow by every call, so that long runs
// keep a steady size. The fakes' state (handles, buffers, textures) stays.
void ClearFakeLogs();
