#pragma once

constexpr int PLAYER_SCREEN_X = 368;
constexpr int PLAYER_SCREEN_Y = 304;

extern int tile_anim_counter;
extern int player_anim_counter;

void DrawBackground();
void DrawWorld(int x, int y);
void DrawWorldAndPlayer(int x, int y, unsigned frame);
void DrawTilesBehind(int left, int top, int off_x, int off_y);
void DrawTilesInFront(int left, int top, int off_x, int off_y);
