// The render queue for WebGL 2, which draws no GL_QUADS: each quad is two
// triangles through a static index buffer, split along the diagonal from
// its top-right to its bottom-left corner as Mesa splits a desktop quad, so
// that colours blended across a quad come out the same.
//
// With OBRISK_QUEUE_IN_MEMORY the frame's quads go up in one call into a
// buffer of their own, given new storage every frame: rewriting part of the
// big buffer that the last frame's draw still reads would make the browser
// wait for that draw or copy the whole buffer.
//
// A frame that the browser's frame clock leaves out to keep real time
// (platform/frame_web.cpp) reaches no GL call at all: its quads are queued
// as always and stay in queued_records until the flush empties the queue,
// which is where a check of every frame's quads would read them. A replay
// run fast, unpaced or handing pictures over (tools/replay/web_replay.cpp)
// sends every frame through glDrawElements.
#include <cstddef>
#include <vector>

#include "platform/frame_web.h"
#include "render/graphics.h"
#include "render/render_queue.h"

int32_t queued_quads = 0;

// Every quad of the buffer, the queue's and the sprite slots'.
constexpr int INDEXED_QUADS = RENDER_QUEUE_CAPACITY + SPRITE_SLOT_COUNT;
constexpr int QUAD_INDICES = 6;
static GLuint quad_indices = 0;

#ifdef OBRISK_QUEUE_IN_MEMORY
QueueQuad queued_records[RENDER_QUEUE_CAPACITY];
static GLuint frame_vbo = 0;
static GLuint frame_vao = 0;

static void SetFrameAttribute(GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(QueueVertex), reinterpret_cast<const void*>(offset));
}
#endif

// Made at the first draw, when the queue's vertex array is bound; each
// vertex array keeps its index buffer binding.
static void MakeQuadIndices() {
    std::vector<GLuint> indices(size_t(INDEXED_QUADS) * QUAD_INDICES);
    for (GLuint quad = 0; quad < GLuint(INDEXED_QUADS); ++quad) {
        static const GLuint corners[QUAD_INDICES] = {0, 1, 3, 1, 2, 3};
        for (int i = 0; i < QUAD_INDICES; ++i) indices[quad * QUAD_INDICES + i] = quad * QUAD_VERTICES + corners[i];
    }
    glGenBuffers(1, &quad_indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
#ifdef OBRISK_QUEUE_IN_MEMORY
    glGenVertexArrays(1, &frame_vao);
    glBindVertexArray(frame_vao);
    glGenBuffers(1, &frame_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, frame_vbo);
    SetFrameAttribute(0, 2, offsetof(QueueVertex, vpos));
    SetFrameAttribute(1, 2, offsetof(QueueVertex, tpos));
    SetFrameAttribute(2, 4, offsetof(QueueVertex, c_off));
    SetFrameAttribute(3, 4, offsetof(QueueVertex, c_mult));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_indices);
    glBindBuffer(GL_ARRAY_BUFFER, queue_vbo);
    glBindVertexArray(queue_vao);
#endif
}

static void DrawQuads(int first, int count) {
    if (count == 0) return;
    glDrawElements(GL_TRIANGLES, QUAD_INDICES * count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(first) * QUAD_INDICES * sizeof(GLuint)));
}

void QueueQuadRecord(const QueueQuad& quad) {
    CheckRenderQueueSpace();
    UploadQueuedQuad(quad);
}

void WriteSlotRecord(int slot, const QueueQuad& quad) {
    glBufferSubData(GL_ARRAY_BUFFER, SPRITE_SLOT_BASE_BYTES + GLintptr(QUAD_BYTES) * slot, sizeof(QueueQuad), &quad);
}

void FlushRenderQueue() {
    if (quad_indices == 0) MakeQuadIndices();
    const bool shown = ChooseFrameShown();
#ifdef OBRISK_QUEUE_IN_MEMORY
    if (shown && queued_quads > 0) {
        // The queue's buffer and vertex array stay bound between draws: the
        // slot writes and the present pass rely on them.
        glBindVertexArray(frame_vao);
        glBindBuffer(GL_ARRAY_BUFFER, frame_vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(QUAD_BYTES) * queued_quads, queued_records, GL_STREAM_DRAW);
        DrawQuads(0, queued_quads);
        glBindBuffer(GL_ARRAY_BUFFER, queue_vbo);
        glBindVertexArray(queue_vao);
    }
#else
    if (shown) DrawQuads(0, queued_quads);
#endif
    queued_quads = 0;
}

void DrawSpriteSlots(int first, int count) {
    if (quad_indices == 0) MakeQuadIndices();
    DrawQuads(RENDER_QUEUE_CAPACITY + first, count);
}
