/*
 * Checks how quads are laid out in the vertex buffer, by reading back the bytes and draw calls the
 * fake GL recorded. A quad takes 192 bytes, four vertices of 48. The lower 6,291,456 bytes hold
 * the frame's queue of up to 32768 quads, which queued_quads counts and a flush draws and resets.
 * The upper half holds as many sprite slots, written and drawn by number without touching that
 * count.
 */
#include <cstdlib>
#include <cstring>

#include "render/sprites.h"
#include "tests/unit/render_fixture.h"

using render_fixture::ErrorBox;
using RenderQueueTest = render_fixture::RenderTest;

// The argument is a length of the call log taken earlier, so uploads made before that moment are
// not counted.
static int UploadsSince(size_t first_call) {
    int uploads = 0;
    for (size_t i = first_call; i < fake_gl::calls.size(); ++i) uploads += fake_gl::calls[i] == "glBufferSubData";
    return uploads;
}

TEST_F(RenderQueueTest, QuadsFollowEachOtherFromByteZeroAndFlushStartsOver) {
    DrawSprite(1, 0, 1, 1, 0, 0, 0, 0);
    DrawSprite(2, 0, 1, 1, 0, 0, 0, 0);
    DrawSprite(3, 0, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(queued_quads, 3);
    EXPECT_EQ(fake_gl::queue_buffer.size(), 3 * 192u);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(fake_gl::Quad(n).vertices[0].vpos[0], float(n + 1));

    FlushRenderQueue();
    ASSERT_EQ(fake_gl::draws.size(), 1u);
    EXPECT_EQ(fake_gl::draws[0].mode, GLenum(GL_QUADS));
    EXPECT_EQ(fake_gl::draws[0].first, 0);
    // Three quads of four vertices each.
    EXPECT_EQ(fake_gl::draws[0].count, 12);
    EXPECT_EQ(queued_quads, 0);

    DrawSprite(9, 0, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(fake_gl::Quad(0).vertices[0].vpos[0], 9.0f);
    // Quad 1 still holds the sprite from before the flush: only the count went back to zero, and
    // the new sprite overwrote quad 0 alone.
    EXPECT_EQ(fake_gl::Quad(1).vertices[0].vpos[0], 2.0f) << "the flush must not clear the buffer";
}

// An empty queue still makes its draw call, with a count of 0, instead of returning early.
TEST_F(RenderQueueTest, EmptyFrameDrawsZeroVertices) {
    FlushRenderQueue();
    ASSERT_EQ(fake_gl::draws.size(), 1u);
    EXPECT_EQ(fake_gl::draws[0].mode, GLenum(GL_QUADS));
    EXPECT_EQ(fake_gl::draws[0].count, 0);
}

TEST_F(RenderQueueTest, LastQuadOfTheFrameFillsTheLowerHalf) {
    // Setting the count stands in for queuing 32767 quads. The next one starts at 32767 * 192 =
    // 6291264 and ends exactly at 6291456, where the slots begin.
    queued_quads = 32767;
    DrawSprite(5, 6, 7, 8, 0, 0, 0, 0);
    EXPECT_EQ(queued_quads, 32768);
    ASSERT_EQ(fake_gl::queue_buffer.size(), 6291456u);
    float x;
    std::memcpy(&x, &fake_gl::queue_buffer[6291264], sizeof x);
    EXPECT_EQ(x, 5.0f);
}

// Set by the overflow tests' child so the exit handler can report what was
// uploaded after the queue was full.
static size_t calls_when_full;

// Runs when the child exits, after the error box was written, so its line follows the box's text
// in the stderr that the death test matches. An exit handler takes no arguments, hence the static
// variable.
static void ReportUploadsAtExit() { std::fprintf(stderr, "uploads after full: %d\n", UploadsSince(calls_when_full)); }

TEST_F(RenderQueueTest, FullQueueIsFatalBeforeAnyUpload) {
    struct Case {
        const char* name;
        void (*append)();
    } cases[] = {
        {"DrawSprite", [] { DrawSprite(0, 0, 1, 1, 0, 0, 1, 1); }},
        {"DrawSpriteRotatedCornerTinted",
         [] {
             const ColorTransform ct(0, 255, 0, 255, 0, 255, 0, 255);
             DrawSpriteRotatedCornerTinted(0, 0, 1, 1, 0, 0, 1, 1, 1.0f, 0, 0, ct, ct, ct, ct);
         }},
        {"QueueQuadRecord", [] { QueueQuadRecord(QueueQuad{}); }},
    };
    // The count is set to the full 32768 inside the child process, so the parent's queue stays as
    // it was. The expected 0 uploads show that the limit is tested before the write, which would
    // otherwise land in slot 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                queued_quads = 32768;
                calls_when_full = fake_gl::calls.size();
                std::atexit(ReportUploadsAtExit);
                c.append();
            },
            ::testing::ExitedWithCode(1), ErrorBox("Dafuq? Render queue overflow!") + ".*uploads after full: 0\n");
    }
}

TEST_F(RenderQueueTest, SlotWritesGoToTheUpperHalfAndLeaveTheQueueAlone) {
    queued_quads = 5;
    WriteSpriteSlot(0, 1, 2, 3, 4, 0, 0, 0, 0);
    EXPECT_EQ(fake_gl::queue_buffer.size(), 6291456u + 192u) << "slot 0 ends at byte 6,291,647";
    WriteSpriteSlot(32767, 7, 0, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(fake_gl::queue_buffer.size(), 12582912u);
    float x;
    std::memcpy(&x, &fake_gl::queue_buffer[6291456 + 192 * (32767)], sizeof x);
    EXPECT_EQ(x, 7.0f);

    WriteSpriteSlot(0, 11, 2, 3, 4, 0, 0, 0, 0);
    std::memcpy(&x, &fake_gl::queue_buffer[6291456], sizeof x);
    EXPECT_EQ(x, 11.0f) << "a second write to a slot replaces the first";
    EXPECT_EQ(queued_quads, 5);
}

TEST_F(RenderQueueTest, DrawSpriteSlotsDrawsTheSlotVertices) {
    struct Case {
        int first, count;
        GLint first_vertex;
        GLsizei vertex_count;
    } cases[] = {{0, 1, 131072, 4}, {10, 3, 131112, 12}, {32767, 1, 262140, 4}};
    queued_quads = 2;
    for (const Case& c : cases) {
        fake_gl::draws.clear();
        DrawSpriteSlots(c.first, c.count);
        ASSERT_EQ(fake_gl::draws.size(), 1u);
        EXPECT_EQ(fake_gl::draws[0].mode, GLenum(GL_QUADS));
        EXPECT_EQ(fake_gl::draws[0].first, c.first_vertex);
        EXPECT_EQ(fake_gl::draws[0].count, c.vertex_count);
    }
    EXPECT_EQ(queued_quads, 2);
}
