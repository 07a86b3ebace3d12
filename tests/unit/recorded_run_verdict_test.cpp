// The verdicts of the recorded runs in tests/data/runs, the timer that shows
// the same game time, and the ghost drawn from a run's track, all on the
// null platform through the run driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/ghost.h"
#include "game/play_state.h"
#include "game/run_clock.h"
#include "game/sequence.h"
#include "null_platform/fake_gl.h"
#include "platform/display.h"
#include "render/atlas_layout.h"
#include "render/graphics.h"
#include "render/text.h"
#include "tools/replay/run_driver.h"
#include "tools/replay/run_verdict.h"
#include "world/world_draw.h"

namespace {

std::string RunPath(const std::string& name) { return std::string(RUNS_DIR) + "/" + name + ".run"; }

// A failed read is a non-fatal expectation, since gtest's ASSERT macros cannot be used in a
// function that returns a value. The caller then goes on with whatever the reader left in `run`,
// so look at this failure first when later checks fail too.
RecordedRun ReadRun(const std::string& name) {
    RecordedRun run;
    std::string error;
    EXPECT_TRUE(ReadRecordedRun(RunPath(name), run, error)) << error;
    return run;
}

// Plays the run frame by frame; `each` sees the stage each frame began in.
template <typename Each>
void Play(const RecordedRun& run, Each each) {
    StartRunDriver();
    size_t next = 0;
    // The last named frame is played too. The loop has no increment of its own: it ends because
    // DriveRunFrame moves run_frame on, which is why the callbacks call the frame just played
    // run_frame - 1.
    while (run_frame <= run.end_frame) {
        // Read before the frame is driven, because the frame itself may change current_stage. A
        // callback can so tell a frame that starts the ending (began in play, stage now the
        // ending) from one wholly in either stage.
        const Stage stage = current_stage;
        DriveRunFrame(run, next);
        each(stage);
        // Must stay after the callback, which reads the quads and calls this frame left in the
        // fakes.
        ForgetFakeCalls();
    }
}

struct Watched {
    int first_play = -1;  // the frame of the first step of play
    int ending = -1;      // the first frame the stage was the ending after
};

// When play began and the ending started, as the stages show them.
Watched Watch(const RecordedRun& run) {
    Watched w;
    Play(run, [&](Stage began_in) {
        // Play is judged by the stage the frame began in, the ending by the stage it left behind,
        // so the frame that starts the ending still counts as a step of play. With first_play 556
        // and ending 4791 that makes 4791 - 556 + 1 = 4236 steps. The tests against zero keep the
        // first match, as -1 means not seen yet.
        if (began_in == STAGE_PLAY && w.first_play < 0) w.first_play = run_frame - 1;
        if (current_stage == STAGE_ENDING && w.ending < 0) w.ending = run_frame - 1;
    });
    return w;
}

struct VerdictCase {
    const char* run;
    bool reached;
    int deaths, retries, restarts, shifts;  // as the run's plan makes them
};

class VerdictTest : public ::testing::TestWithParam<VerdictCase> {};

// Compares two separate plays of one run: Watch derives the frames from the stages alone, and
// VerifyRun gives the verdict under test. The counts of deaths and the like have no such second
// source and are held against the table.
TEST_P(VerdictTest, MatchesThePlayOfTheRun) {
    const VerdictCase& c = GetParam();
    const RecordedRun run = ReadRun(c.run);
    const Watched w = Watch(run);
    const RunVerdict v = VerifyRun(run);
    EXPECT_EQ(v.reached_ending, c.reached);
    // Fatal, because a first_play of -1 would turn the step counts expected below into nonsense.
    ASSERT_GE(w.first_play, 0);
    if (c.reached) {
        EXPECT_EQ(v.frame, w.ending);
        // The first step of play up to and with the one that starts the ending.
        EXPECT_EQ(v.play_steps, w.ending - w.first_play + 1);
    } else {
        EXPECT_EQ(w.ending, -1);
        EXPECT_EQ(v.frame, run.end_frame);
        EXPECT_EQ(v.play_steps, run.end_frame - w.first_play + 1);
    }
    EXPECT_EQ(v.deaths, c.deaths);
    EXPECT_EQ(v.retries, c.retries);
    EXPECT_EQ(v.restarts, c.restarts);
    EXPECT_EQ(v.plane_shifts, c.shifts);
    EXPECT_FALSE(v.cut_off);
}

// The run's file name becomes the last part of the test's name, so names here must be unique and
// made of letters, digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Runs, VerdictTest,
                         ::testing::Values(VerdictCase{"finish", true, 0, 0, 0, 2},
                                           VerdictCase{"surface", true, 0, 0, 0, 2},
                                           VerdictCase{"restart_finish", true, 0, 0, 1, 2},
                                           VerdictCase{"death_retry", false, 1, 1, 0, 0},
                                           VerdictCase{"restart", false, 0, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.run); });

// The cut keeps a line break and two characters after it, so the text ends in a stub of a line.
// Parsing must still succeed and set cut_off, and the verdict must carry that flag on into its
// printed line.
TEST(Verdict, CutOffRunPlaysUpToItsLastNamedFrame) {
    std::ifstream in(RunPath("finish"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Cut in the middle of a line past the ring, as a crash leaves a file.
    const size_t cut = text.find('\n', text.size() / 2) + 3;
    RecordedRun run;
    std::string error;
    ASSERT_TRUE(ParseRecordedRun(text.data(), cut, "cut.run", run, error)) << error;
    ASSERT_TRUE(run.cut_off);
    const RunVerdict v = VerifyRun(run);
    EXPECT_FALSE(v.reached_ending);
    EXPECT_EQ(v.frame, run.end_frame);
    EXPECT_TRUE(v.cut_off);
    EXPECT_NE(VerdictLine("cut", v).find("cut off"), std::string::npos);
}

TEST(Verdict, LineAndJson) {
    RunVerdict v;
    v.reached_ending = true;
    v.frame = 4791;
    v.play_steps = 4236;
    v.deaths = 1;
    v.retries = 2;
    v.restarts = 3;
    v.plane_shifts = 4;
    // A step is a hundredth of a second of game time: 4236 steps are 42 whole seconds and 36
    // hundredths.
    EXPECT_EQ(VerdictLine("finish", v),
              "finish: reached the ending at frame 4791, game time 0:42.36 "
              "(deaths 1, retries 2, restarts 3, plane shifts 4)");
    v.reached_ending = false;
    EXPECT_EQ(VerdictJson("a \"b\"\\\n", v),
              "{\"run\":\"a \\\"b\\\"\\\\\\u000a\",\"reached_ending\":false,\"frame\":4791,\"game_time\":\"0:42.36\","
              "\"steps\":4236,\"deaths\":1,\"retries\":2,\"restarts\":3,\"plane_shifts\":4,\"cut_off\":false}");
}

// The cases sit on both sides of each carry: 99 to 100 steps fills a second, 5999 to 6000 a
// minute. Minutes are neither padded nor turned into hours, so 360000 steps read 60:00.00.
TEST(GameTime, Format) {
    const struct {
        int steps;
        const char* text;
    } cases[] = {{0, "0:00.00"},    {1, "0:00.01"},    {99, "0:00.99"},   {100, "0:01.00"},
                 {5999, "0:59.99"}, {6000, "1:00.00"}, {4236, "0:42.36"}, {360000, "60:00.00"}};
    for (const auto& c : cases) EXPECT_EQ(FormatGameTime(c.steps), c.text) << c.steps;
}

// The text the frame queued on the timer's line, on the right half.
std::string TimerText() {
    std::string text;
    for (int n = 0; n < queued_quads; ++n) {
        const QueueQuad& q = fake_gl::Quad(n);
        // Vertices 0 and 2 are opposite corners, top left and bottom right, so their differences
        // give a quad's size on the screen and in the atlas.
        const QueueVertex &a = q.vertices[0], &c = q.vertices[2];
        const bool glyph = a.tpos[1] == 0 && c.tpos[1] == GLYPH_HEIGHT && c.tpos[0] - a.tpos[0] == GLYPH_WIDTH;
        // The atlas column gives the character back: a glyph two widths to the right of cell 0 is
        // font_alphabet[2]. Characters are joined in the order they were queued, not sorted by
        // place, so the glyphs must be queued from left to right.
        if (glyph && a.vpos[1] == RUN_TIMER_TOP && a.vpos[0] > LOGICAL_WIDTH / 2)
            text += font_alphabet[(int(a.tpos[0]) - GlyphCell(0).x) / GLYPH_WIDTH];
    }
    return text;
}

TEST(Timer, CountsPlayFromItsFirstStepAndStopsAtTheEnding) {
    const RecordedRun run = ReadRun("finish");
    const RunVerdict verdict = VerifyRun(run);
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "-timer" : "no timer");
        run_timer_shown = shown;
        int steps = 0, frames_checked = 0;
        Play(run, [&](Stage began_in) {
            // Counted before the comparison, so the frame of the first step must already show
            // 0:00.01. Once the ending starts the count stands still while frames go on being
            // checked, which demands a timer that stays visible and frozen.
            if (began_in == STAGE_PLAY) ++steps;
            const std::string expected = shown && steps > 0 ? FormatGameTime(steps) : "";
            const std::string text = TimerText();
            if (text != expected) ADD_FAILURE() << "frame " << run_frame - 1 << ": \"" << text << '"';
            ++frames_checked;
        });
        EXPECT_EQ(steps, verdict.play_steps);
        EXPECT_GT(frames_checked, verdict.frame + 1) << "the run goes on into the ending";
    }
    // The switch is a global that outlives this test, so it is put back for the tests that run
    // after it.
    run_timer_shown = false;
}

// The ghost's quad: drawn with its tint, whose alpha is below one.
const QueueQuad* GhostQuad() {
    // Alpha alone could match other translucent quads, so the width of 32 in the atlas is required
    // as well. The first match in queue order is returned, or null if the frame drew no ghost.
    for (int n = 0; n < queued_quads; ++n)
        if (fake_gl::Quad(n).vertices[0].c_mult[3] < 1 &&
            fake_gl::Quad(n).vertices[2].tpos[0] - fake_gl::Quad(n).vertices[0].tpos[0] == 32)
            return &fake_gl::Quad(n);
    return nullptr;
}

// The live player's quad: 32 x 32 at its place on the screen, untinted.
const QueueQuad* PlayerQuad() {
    // The player keeps a fixed place on the screen while the world moves. Full alpha tells it from
    // a ghost lying exactly on top of it, and the limit on the atlas row leaves out quads taken
    // from above the player's frames.
    for (int n = 0; n < queued_quads; ++n) {
        const QueueVertex &a = fake_gl::Quad(n).vertices[0], &c = fake_gl::Quad(n).vertices[2];
        if (a.vpos[0] == PLAYER_SCREEN_X && a.vpos[1] == PLAYER_SCREEN_Y && c.vpos[0] == PLAYER_SCREEN_X + 32 &&
            a.c_mult[3] == 1 && a.tpos[1] >= PlayerFrame(0, 0).y)
            return &fake_gl::Quad(n);
    }
    return nullptr;
}

TEST(Ghost, OfTheSameRunStaysOnThePlayerFrameByFrame) {
    const RecordedRun run = ReadRun("finish");
    // Verifying the run records its steps straight into the global track that the game draws its
    // ghost from, so the play below races against itself.
    VerifyRun(run, &ghost_track);
    int drawn = 0;
    Play(run, [&](Stage began_in) {
        // The frame that starts the ending began in play but must draw no ghost, as must the
        // frames outside play.
        if (began_in != STAGE_PLAY || current_stage != STAGE_PLAY) {
            EXPECT_EQ(GhostQuad(), nullptr) << "frame " << run_frame - 1;
            return;
        }
        const QueueQuad* ghost = GhostQuad();
        const QueueQuad* player = PlayerQuad();
        // A fatal failure inside the lambda leaves only this call of it. Play goes on with the
        // next frame, so one missing ghost may be reported many times.
        ASSERT_NE(ghost, nullptr) << "frame " << run_frame - 1;
        ASSERT_NE(player, nullptr) << "frame " << run_frame - 1;
        // Two opposite corners fix an upright rectangle, so equal positions and atlas coordinates
        // here mean the same place and the same animation frame.
        for (int corner : {0, 2}) {
            EXPECT_EQ(ghost->vertices[corner].vpos[0], player->vertices[corner].vpos[0]) << "frame " << run_frame - 1;
            EXPECT_EQ(ghost->vertices[corner].vpos[1], player->vertices[corner].vpos[1]) << "frame " << run_frame - 1;
            EXPECT_EQ(ghost->vertices[corner].tpos[0], player->vertices[corner].tpos[0]) << "frame " << run_frame - 1;
            EXPECT_EQ(ghost->vertices[corner].tpos[1], player->vertices[corner].tpos[1]) << "frame " << run_frame - 1;
        }
        ++drawn;
    });
    // Every step of play but the one that starts the ending draws it.
    EXPECT_EQ(drawn, int(ghost_track.size()) - 1);
    ghost_track.clear();
}

TEST(Ghost, StopsWhereItsRunEndedAndChangesNothingOfPlay) {
    const RecordedRun live = ReadRun("finish");
    std::vector<GhostStep> alone;
    // Has to run while ghost_track is still empty, which holds because the other test that fills
    // it clears it at its end. The later verification then differs only in having a ghost to race.
    const RunVerdict without = VerifyRun(live, &alone);
    VerifyRun(ReadRun("death_retry"), &ghost_track);
    std::vector<GhostStep> raced;
    const RunVerdict with = VerifyRun(live, &raced);
    EXPECT_EQ(VerdictLine("finish", with), VerdictLine("finish", without));
    EXPECT_EQ(FormatGhostTrack(raced), FormatGhostTrack(alone));
    // Past its last step the ghost stands at its last place in the world.
    const GhostStep last = ghost_track.back();
    int past = 0;
    Play(live, [&](Stage began_in) {
        // Here play_steps is the game's own running count. Once it exceeds the track's length the
        // track has no step left for the current frame, and the checks below begin.
        if (began_in != STAGE_PLAY || current_stage != STAGE_PLAY || play_steps <= int(ghost_track.size())) return;
        const QueueQuad* ghost = GhostQuad();
        ASSERT_NE(ghost, nullptr);
        // The ghost is placed relative to the live player: if its last x is 40 more than player_x,
        // it stands 40 to the right of the player's fixed place.
        EXPECT_EQ(ghost->vertices[0].vpos[0], PLAYER_SCREEN_X + last.x - player_x);
        EXPECT_EQ(ghost->vertices[0].vpos[1], PLAYER_SCREEN_Y + last.y - player_y);
        EXPECT_EQ(ghost->vertices[0].tpos[0], PlayerFrame(last.frame, last.row).x);
        ++past;
    });
    // Without this the test would pass even if no frame ever got as far as the checks in the
    // lambda.
    EXPECT_GT(past, 1000);
    ghost_track.clear();
}

TEST(GhostTrack, ReadsWhatItWritesAndRefusesOtherFiles) {
    const std::string path = ::testing::TempDir() + "ghost.track";
    // A step is written as five numbers, the third being the frame and the fifth the plane. The
    // second step has a negative x, so signs must survive the round trip.
    const std::vector<GhostStep> track = {{2164, 350, 0, 0, 0}, {-5, 12000, 17, 7, 1}};
    const struct {
        const char* what;
        std::string text;
        bool read;
    } cases[] = {
        {"written", FormatGhostTrack(track), true},
        {"no steps", FormatGhostTrack({}), true},
        {"another header", "veilhop ghost track 2\n1 2 0 0 0\n", false},
        {"a run file", "0 down Right\n10 end\n", false},
        {"a field missing", FormatGhostTrack(track) + "1 2 0 0\n", false},
        {"a field too many", FormatGhostTrack(track) + "1 2 0 0 0 0\n", false},
        {"a frame out of range", FormatGhostTrack(track) + "1 2 32 0 0\n", false},
        {"a third plane", FormatGhostTrack(track) + "1 2 0 0 2\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read back.
        std::ofstream(path, std::ios::binary) << c.text;
        // Starts with a stale step, so an empty result after a refusal proves that the reader
        // cleared it. Most bad lines follow two good ones, so steps already read must be dropped
        // too.
        std::vector<GhostStep> read = {{1, 1, 1, 1, 1}};
        std::string error;
        EXPECT_EQ(ReadGhostTrack(path, read, error), c.read) << error;
        if (c.read) {
            EXPECT_EQ(FormatGhostTrack(read), c.text);
        } else {
            EXPECT_TRUE(read.empty());
            // A result of 0 means that the error text begins with the path.
            EXPECT_EQ(error.rfind(path, 0), 0u) << error;
        }
    }
    std::string error;
    std::vector<GhostStep> read;
    EXPECT_FALSE(ReadGhostTrack(path + ".missing", read, error));
    std::remove(path.c_str());
}

}  // namespace
