/*
 * Shows the title picture under a cover that lifts, waits for a key, then lowers the cover again.
 * EnterTitle has to run first: it loads the music that TitleFrame starts on the key press and
 * resets the fade that both directions share.
 */
#include "game/title.h"

#include "audio/audio.h"
#include "game/cover.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/state_loop.h"
#include "render/color_transform.h"
#include "render/sprites.h"
#include "render/text.h"
#include "world/world_draw.h"

static const char* const credits[2] = {
    "         Jamfell #30 \"Tethermoor\"",
    "`Veilhop`, a game by Marrowfen",
};

// Fixed pitch: the spaces line the dashes up.
static const char* const controls[10] = {
    " Controls:",
    "",
    "Left,Right  - Movement",
    "Up          - Jump (press in midair to doublejump)",
    "Down        - Pick up item",
    "Z           - Use item",
    "Q           - Retry to last checkpoint",
    "Tab         - Restart",
    "Ctrl+Enter  - Toggle graphics mode",
    "Alt+Enter   - Toggle fullscreen",
};

static const char prompt[] = "Press any key to start!";

// 0 fully covered, 255 fully visible.
static float fade = 0;
static bool leaving = false;
static const ColorTransform text_ct(0, 127, 0, 127, 0, 127, 0, 255);
static const ColorTransform controls_ct(0, 64, 0, 64, 0, 64, 0, 255);

void EnterTitle() {
    music_wind = LoadMusic("audio/wind.mp3");
    LoadSounds();
    fade = 0;
    leaving = false;
}

static void DrawTitlePicture() {
    DrawBackground();
    DrawTextLines(credits, 2, LOGICAL_WIDTH, 0, TEXT_ALIGN_RIGHT, text_ct);
    DrawAtlasSprite(256, 64, 256, 128, TITLE_LOGO);
    DrawTextLines(controls, 10, 234, 200, TEXT_ALIGN_LEFT, controls_ct);
    DrawText(prompt, 384, 384, TEXT_ALIGN_CENTER, text_ct);
}

bool TitleFrame() {
    NextFrame();
    if (leaving) {
        // Tested before the subtraction, so the frame that brings the fade to 0 is still drawn and
        // the next one reports the end. A key pressed at fade 50 leaves 20 more drawn frames.
        if (fade <= 0) return true;
        fade -= 2.5f;
        DrawTitlePicture();
    } else {
        // From 0 to 255 in steps of 2.5 takes 102 frames; a key is accepted during them too.
        if (fade < 255)
            fade += 2.5f;
        else
            fade = 255;
        DrawTitlePicture();
        if (LastPressedKey() != 0) {
            SetMusic(music_wind);
            leaving = true;
        }
    }
    if (MouseInWindow()) DrawAtlasSprite(MouseX(), MouseY(), 16, 16, CURSOR);
    // Drawn last so that the cursor fades together with the picture.
    DrawScreenCover(int(255 - fade));
    return false;
}
