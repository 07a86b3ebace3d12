#pragma once

// Alt+Return toggles desktop full screen, Ctrl+Return the scaling mode.
void HandleDisplayHotkeys();
