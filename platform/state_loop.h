#pragma once

// The state loop of the shell, declared here below game/ because the state
// functions of game/ call NextFrame once a frame and hand over to the next
// state through current_state. The shell above every module defines all of
// it (app/state_loop.cpp): no module includes the shell, but game/ calls into
// it through these declarations, the one way down-to-up in the tree.

typedef void (*StateFunction)();

extern StateFunction current_state;

// Runs `first`, then whatever state function is current, forever.
[[noreturn]] void StartStateLoop(StateFunction first);
// The per-frame pump: music fade, hotkeys, GL error check, flush, pacing,
// swap, present, layout, key ageing, event poll, mouse sampling.
void NextFrame();
