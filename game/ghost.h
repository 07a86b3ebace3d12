#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The ghost: the player of a recorded run drawn as a translucent figure
// while you play, to race it. Its path is the run's track, worked out before
// the game starts (obrisk-verify --track), since play's values exist once:
// where the player was after each step of play, and how it was drawn. The
// ghost is only drawn; nothing of play reads it.
struct GhostStep {
    int32_t x, y;   // player_x, player_y
    uint8_t frame;  // player_frame_drawn
    uint8_t row;    // the animation row, player_anim_counter / 6
    uint8_t plane;  // current_plane
};

// The track of the ghost drawn, one step per step of play; empty: none.
extern std::vector<GhostStep> ghost_track;

// The step of play just run, as the ghost takes it.
GhostStep GhostStepOfPlay();

// The track as its file holds it: a first line naming the format, then one
// line "x y frame row plane" per step.
std::string FormatGhostTrack(const std::vector<GhostStep>& track);
// Reads a track file into `track`; false with the reason in `error` (after
// the file's name) when it is no track.
bool ReadGhostTrack(const std::string& path, std::vector<GhostStep>& track, std::string& error);

// Queues the ghost at the step of play just run, placed in the world
// relative to the live player; past the end of its track it stays where its
// run ended. Nothing before play starts or without a track.
void DrawGhost();
