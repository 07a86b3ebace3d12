#pragma once
#include "tools/atlas/canvas.h"

// The colours of the two planes, under the same keys, so that one picture
// made of key rows can be painted in either plane.
//   k outline   d D E dirt   s S pebble   g G L grass   w W X stone blocks
//   b B room backdrop   r R T roof   o O P wood   y Y lit pane   m M N metal
//   h H Z hazard   c C V cold light   u U rubble   l f F leaves   t j bark
//   a A Q gold   x marking
const Palette& PlanePalette(int plane);
