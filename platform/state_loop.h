#pragma once

typedef void (*StateFunction)();

extern StateFunction current_state;

// Runs `first`, then whatever state function is current, forever.
[[noreturn]] void StartStateLoop(StateFunction first);
// The per-frame pump: music fade, hotkeys, GL error check, flush, pacing,
// swap, present, layout, key ageing, event poll, mouse sampling.
void NextFrame();
