/*
 * Draws single or stacked lines of text from atlas glyphs, with x as left edge, centre or right
 * end.
 */
#pragma once
#include "render/color_transform.h"

constexpr int TEXT_ALIGN_CENTER = 0;
constexpr int TEXT_ALIGN_RIGHT = 1;
constexpr int TEXT_ALIGN_LEFT = -1;

extern const char font_alphabet[];

void DrawText(const char* text, int x, int y, int align, const ColorTransform& ct);
void DrawTextLines(const char* const* lines, int count, int x, int y, int align, const ColorTransform& ct);
