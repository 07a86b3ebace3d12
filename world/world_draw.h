#pragma once

constexpr int PLAYER_SCREEN_X = 368;
constexpr int PLAYER_SCREEN_Y = 304;

extern int tile_anim_counter;
extern int player_anim_counter;
// The player's frame pair and facing that DrawWorldAndPlayer drew last; its
// sprite is PlayerFrame(player_frame_drawn, player_anim_counter / 6). For the
// track of a run, which draws the player again as a ghost.
extern unsigned player_frame_drawn;

void DrawBackground();
void DrawWorld(int x, int y);
void DrawWorldAndPlayer(int x, int y, unsigned frame);
void DrawTilesBehind(int left, int top, int off_x, int off_y);
void DrawTilesInFront(int left, int top, int off_x, int off_y);
