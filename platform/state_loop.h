#pragma once

typedef void (*StateFunction)();

extern StateFunction current_state;

[[noreturn]] void StartStateLoop();
// The per-frame pump: music fade, hotkeys, GL error check, flush, pacing,
// swap, present, layout, key ageing, event poll, mouse sampling.
void NextFrame();
int FrameDelta();
