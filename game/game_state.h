#pragma once

// The state function of play: intro, then one GameFrame per frame; the
// ending loops inside it for good.
void GameState();
