/*
 * Defines the variables of play from the PLAY_VALUES list, each initialised from PLAY_START.
 */
#include "game/play_state.h"

#define PLAY_DEFINE(type, name, start) type name = PLAY_START.name;
PLAY_VALUES(PLAY_DEFINE)
#undef PLAY_DEFINE

GameSave game_save = PLAY_START.save;

uint8_t PlayerAlive() { return player_alive; }

void ShowMessage(int index) {
    message_index = index;
    message_timer = MESSAGE_FRAMES;
}
