/*
 * Judges one frame by comparing the shots taken before and after it. BrokenInvariant first checks
 * what must hold in every stage, then returns unless both shots are in play, then applies play's
 * own rules. A Tab frame is compared with the restart state and returns early; other frames go on
 * to the rules about how far a value may move. Verdict keeps the first failure, so the order of
 * the checks decides which message a bad frame gives. The save helpers expand the same
 * SAVED_VALUES list as the game, so a value added there is compared here too.
 */
#include "tests/soak/play_invariants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "game/checkpoints.h"
#include "game/ending.h"
#include "render/render_queue.h"
#include "world/grid.h"

// Compares field by field, since padding bytes between fields may differ in equal saves.
static bool SameSave(const GameSave& a, const GameSave& b) {
    bool same = true;
#define SAME_FIELD(type, field, live, start) same = same && a.field == b.field;
    SAVED_VALUES(SAME_FIELD)
#undef SAME_FIELD
    return same;
}

// The save as the live values of `s` would make it.
static GameSave SaveOf(const PlayShot& s) {
    // Starts uninitialised; the macro list below fills in each saved field.
    GameSave save;
// The list's `live` column names the shot's member that belongs to each saved field.
#define SAVE_FIELD(type, field, live, start) save.field = s.live;
    SAVED_VALUES(SAVE_FIELD)
#undef SAVE_FIELD
    return save;
}

// What SaveGame stores from these live values (it refills the meter first).
static GameSave SavedFrom(const PlayShot& s) {
    GameSave save = SaveOf(s);
    save.energy = ENERGY_MAX;
    return save;
}

// The save expected after Tab: the starting one with an empty meter, unlike what SaveGame stores.
static GameSave RestartSave() {
    GameSave save = PLAY_START.save;
    save.energy = 0;
    return save;
}

// Staying in a stage is legal, but skipping one is not: title to play in a single frame fails.
static bool LegalStep(Stage from, Stage to) {
    return to == from || (from == STAGE_TITLE && to == STAGE_INTRO) || (from == STAGE_INTRO && to == STAGE_PLAY) ||
           (from == STAGE_PLAY && to == STAGE_ENDING);
}

static bool IsBit(int value) { return value == 0 || value == 1; }
// Both ends are included. The wide type lets counters of different integer types share one check
// without narrowing.
static bool Within(long long value, long long low, long long high) { return value >= low && value <= high; }

// Keeps the first broken invariant.
struct Verdict {
    const char* broken = nullptr;
    // A plain function, so its condition is evaluated even when an earlier check has failed. Pass
    // string literals: only the pointer is kept.
    void Check(bool ok, const char* what) {
        if (!broken && !ok) broken = what;
    }
    std::string Text(const PlayShot& was, const PlayShot& now) const;
};

// Empty when nothing broke. The int casts make byte-sized values print as numbers, not as
// characters.
std::string Verdict::Text(const PlayShot& was, const PlayShot& now) const {
    if (!broken) return "";
    std::ostringstream out;
    out << broken << " (stage " << was.stage << " -> " << now.stage << ", player (" << was.player_x << ", "
        << was.player_y << ") -> (" << now.player_x << ", " << now.player_y << "), alive " << int(now.player_alive)
        << ", ring " << int(now.has_ring) << ", plane " << int(now.current_plane) << ", energy " << was.energy << " -> "
        << now.energy << ", death_timer " << was.death_timer << " -> " << now.death_timer << ", checkpoint "
        << was.checkpoint_index << " -> " << now.checkpoint_index << ", pursuer (" << now.pursuer_x << ", "
        << now.pursuer_y << ") timer " << now.pursuer_timer << " awake " << int(now.pursuer_awake) << ")";
    return out.str();
}

std::string BrokenInvariant(const PlayShot& was, const PlayShot& now, bool tab) {
    Verdict v;
    v.Check(LegalStep(was.stage, now.stage), "illegal change of stage");
    v.Check(now.queued_quads >= 0 && now.queued_quads < RENDER_QUEUE_CAPACITY, "render queue at or past its capacity");
    v.Check(Within(now.energy, 0, ENERGY_MAX), "energy outside 0..1920");
    v.Check(std::isfinite(now.player_vx) && std::isfinite(now.player_vy), "player velocity not finite");
    v.Check(std::isfinite(now.pursuer_x) && std::isfinite(now.pursuer_y), "pursuer position not finite");
    v.Check(IsBit(now.player_alive) && IsBit(now.has_ring) && IsBit(now.current_plane) && IsBit(now.pursuer_awake) &&
                IsBit(now.air_jump_ready) && IsBit(now.facing_right) && IsBit(now.alive_last_frame),
            "a flag other than 0 or 1");
    // Rules of the form "A only with B" are written as "not A, or B" here and below.
    v.Check(now.current_plane == 0 || now.has_ring, "plane 1 without the ring");
    v.Check(Within(now.checkpoint_index, 0, CHECKPOINT_COUNT - 1), "checkpoint_index outside 0..3");
    v.Check(Within(now.message_index, 0, 3) && Within(now.message_timer, 0, MESSAGE_FRAMES),
            "message index or timer out of range");
    v.Check(Within(now.step_counter, 0, 15) && Within(now.pursuer_idle_counter, 0, 127) &&
                Within(now.checkpoint_bob_counter, 0, 191),
            "an animation counter out of range");
    v.Check(Within(now.ending_frame, 0, ENDING_LAST_FRAME), "ending_frame outside 0..1555");
    // Both shots must be in the ending, as the frame that enters it has no earlier step to
    // compare. 1554 must become 1555, and 1555 must stay 1555.
    if (now.stage == STAGE_ENDING && was.stage == STAGE_ENDING)
        v.Check(now.ending_frame == std::min(was.ending_frame + 1, ENDING_LAST_FRAME),
                "the ending did not advance by one frame");
    if (now.stage == STAGE_TITLE || now.stage == STAGE_INTRO)
        v.Check(now.player_x == PLAYER_START_X && now.player_y == PLAYER_START_Y && now.player_alive && !now.has_ring &&
                    now.energy == ENERGY_MAX && now.checkpoint_index == 0,
                "play moved before it began");
    // Only play saves; the frame that enters the ending may still have saved.
    if (was.stage != STAGE_PLAY) v.Check(SameSave(now.save, was.save), "the save changed outside play");
    // The rules below compare two frames of play, so the frames that enter or leave play stop
    // here.
    if (now.stage != STAGE_PLAY || was.stage != STAGE_PLAY) return v.Text(was, now);

    // One frame of play.
    v.Check(now.player_vx >= -0.2f && now.player_vx <= 0.2f, "player_vx beyond the speed limit");
    v.Check(now.player_vy >= -1.0f && now.player_vy <= 1.0f, "player_vy beyond the speed limit");
    v.Check(now.player_y >= -10, "player above the top of the world by more than one step");
    v.Check(Within(now.death_timer, 0, DEATH_TIMER_START), "death_timer outside 0..500");
    v.Check(!now.player_alive || now.death_timer == DEATH_TIMER_START, "alive with death_timer below 500");
    v.Check(Within(now.pursuer_timer, PURSUER_TIMER_START, 201), "pursuer_timer outside -150..201");
    v.Check(!now.pursuer_awake || now.pursuer_timer >= 0, "awake pursuer with a negative timer");
    // Compared exactly: a sleeping pursuer must not have drifted at all.
    v.Check(now.pursuer_awake || (now.pursuer_x == PURSUER_START_X && now.pursuer_y == PURSUER_START_Y),
            "sleeping pursuer away from its place");
    v.Check(now.has_ring || (!now.pursuer_awake && now.pursuer_timer == PURSUER_TIMER_START),
            "pursuer stirred without the ring");
    // A retry loads the save into play, so the save must keep the same rules as the live values.
    v.Check(now.save.has_ring || (!now.save.pursuer_awake && now.save.pursuer_timer == PURSUER_TIMER_START),
            "save holds a stirred pursuer without the ring");
    v.Check(now.save.plane == 0 || now.save.has_ring, "save holds plane 1 without the ring");
    v.Check(!now.save.has_ring || now.save.energy == ENERGY_MAX, "save holds the ring without a full meter");

    // Tab must be handled before the step rules: it may take checkpoint_index from 3 to 0 or
    // revive a dead player, which would look like a broken step or a retry.
    if (tab) {
        v.Check(now.player_x == PLAYER_START_X && now.player_y == PLAYER_START_Y && now.player_vx == 0 &&
                    now.player_vy == PLAY_START.player_vy && now.player_alive && !now.has_ring &&
                    now.current_plane == 0 && now.energy == ENERGY_MAX && now.death_timer == DEATH_TIMER_START &&
                    now.checkpoint_index == 0 && now.message_timer == 0 && !now.pursuer_awake &&
                    now.pursuer_x == PURSUER_START_X && now.pursuer_timer == PURSUER_TIMER_START,
                "Tab did not restart the game");
        v.Check(SameSave(now.save, RestartSave()), "Tab left a save other than the restart's");
        return v.Text(was, now);
    }

    // Tab frames have already returned, so a dead player coming alive can only be a retry.
    const bool retried = !was.player_alive && now.player_alive;
    v.Check(now.checkpoint_index == was.checkpoint_index || now.checkpoint_index == was.checkpoint_index + 1,
            "checkpoint_index moved other than by one forwards");
    if (now.checkpoint_index != was.checkpoint_index) {
        // The checkpoint just passed is the old index. Its x limit lies in the second part of the
        // table: with four checkpoints, checkpoint 1 reads entry 5. Only checkpoint 1 has a height
        // condition as well.
        const int i = was.checkpoint_index;
        v.Check(now.player_x > checkpoint_table[CHECKPOINT_COUNT + i] && now.current_plane == CheckpointPlane(i) &&
                    (i != 1 || now.player_y > 734),
                "checkpoint passed away from its place or plane");
        v.Check(now.player_alive, "checkpoint passed while dead");
    }
    // The save changes only by SaveGame, which refills the meter and stores
    // the live values as they stand at the end of the frame.
    if (!SameSave(now.save, was.save)) {
        v.Check(SameSave(now.save, SavedFrom(now)), "the save differs from what SaveGame stored");
        // Needed beside the check above, because SavedFrom fills in a full meter itself and would
        // not notice a live meter that is lower.
        v.Check(now.energy == ENERGY_MAX, "a save without a full meter");
    }
    if (retried) {
        // The timer starts at 500, so at least 50 countdown steps must have passed before a retry.
        v.Check(was.death_timer <= 450, "retry before the gate opened");
        // Uses SaveOf, not SavedFrom, because a retry takes the energy as saved, and the restart's
        // save holds 0.
        v.Check(SameSave(SaveOf(now), now.save), "retry did not load the save");
        v.Check(now.player_vx == 0 && now.player_vy == 0, "retry kept the player's speed");
    } else {
        // From 900, the meter may go to 899, 901 or straight to 1920, but not to 898. Retries are
        // left out because they load the saved energy.
        v.Check(std::abs(now.energy - was.energy) <= 1 || now.energy == ENERGY_MAX,
                "energy moved by more than one unit");
    }
    // Needs two dead frames in a row, so the frame of the death itself is not judged here. 450
    // must become 449, and 0 stays 0.
    if (!was.player_alive && !now.player_alive)
        v.Check(now.death_timer == std::max(was.death_timer - 1, 0), "death_timer did not count down by one");
    return v.Text(was, now);
}
