#pragma once

// Loads the music and every sound, then resets the fade.
void EnterTitle();
// One frame of the title screen; true when it handed over to the game.
bool TitleFrame();
// The first state function: the sequence from its start until the fade-out
// ends and the intro is next.
void TitleState();
