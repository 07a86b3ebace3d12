#pragma once

// Loads the music and every sound, then resets the fade.
void EnterTitle();
// One frame of the title screen; true once the fade-out has ended, in a
// frame that draws nothing.
bool TitleFrame();
