/*
 * Draws textured quads, filling the destination rectangle x, y, w, h from the source rectangle tx,
 * ty, tw, th of the atlas. Queued quads are appended in the order of the calls, while callers of
 * the slot family pick the place of each quad themselves. DrawText takes the queue path, with one
 * DrawAtlasSpriteTinted call for each drawable character.
 */
#pragma once
#include "render/atlas_layout.h"
#include "render/color_transform.h"

// Queue family: appends one quad to the render queue.
void DrawSprite(float x, float y, float w, float h, float tx, float ty, float tw, float th);
void DrawSpriteRotated(float x, float y, float w, float h, float tx, float ty, float tw, float th, float angle,
                       float px, float py);
// The fragment shader multiplies each texel channel by its multiplier and then adds the offset, so
// the offset is not scaled: 0.5 times 0.5 plus 0.25 gives 0.5.
void DrawSpriteTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th, ColorTransform ct);
// The same two, drawing the whole of a named atlas rectangle.
inline void DrawAtlasSprite(float x, float y, float w, float h, AtlasRect r) {
    // The integer fields are converted but not divided by the atlas size, because the fragment
    // shader divides texture positions by 1024 itself.
    DrawSprite(x, y, w, h, float(r.x), float(r.y), float(r.w), float(r.h));
}
void DrawAtlasSpriteTinted(float x, float y, float w, float h, AtlasRect r, ColorTransform ct);
// The corner colours go row by row, not round the quad. All four have one type, so a swapped pair
// still compiles and tints the wrong corners.
void DrawSpriteCornerTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th,
                            ColorTransform ct_top_left, ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                            ColorTransform ct_bottom_right);
void DrawSpriteRotatedTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th, float angle,
                             float px, float py, ColorTransform ct);
void DrawSpriteRotatedCornerTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th,
                                   float angle, float px, float py, ColorTransform ct_top_left,
                                   ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                                   ColorTransform ct_bottom_right);

// Slot family: writes one quad into sprite slot `slot` of the upper buffer half.
void WriteSpriteSlot(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th);
void WriteSpriteSlotRotated(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                            float angle, float px, float py);
void WriteSpriteSlotTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                           ColorTransform ct);
// Takes the corners in the same order as DrawSpriteCornerTinted.
void WriteSpriteSlotCornerTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                                 ColorTransform ct_top_left, ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                                 ColorTransform ct_bottom_right);
void WriteSpriteSlotRotatedTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                                  float angle, float px, float py, ColorTransform ct);
void WriteSpriteSlotRotatedCornerTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw,
                                        float th, float angle, float px, float py, ColorTransform ct_top_left,
                                        ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                                        ColorTransform ct_bottom_right);

int ScreenWidth();
int ScreenHeight();
