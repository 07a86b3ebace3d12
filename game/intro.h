#pragma once

// The landing: fade-in over the start room, the pod across the sky, the
// landing sound. Reads no input.
void StartIntro();
// One frame; false in the last frame, after which FinishIntro follows.
bool IntroFrame();
// Puts the landed pod under the player and shows the start message.
void FinishIntro();
