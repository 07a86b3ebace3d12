#pragma once
#include <GL/glew.h>

#include <cstdint>

#include "platform/errors.h"

// The vertex record the GPU reads: 48 bytes, attribute locations 0..3.
struct QueueVertex {
    float vpos[2];
    float tpos[2];
    float c_off[4];
    float c_mult[4];
};
static_assert(sizeof(QueueVertex) == 48, "QueueVertex must be 48 bytes");

constexpr int QUAD_VERTICES = 4;
struct QueueQuad {
    QueueVertex vertices[QUAD_VERTICES];  // top-left, top-right, bottom-right, bottom-left
};
static_assert(sizeof(QueueQuad) == 192, "a quad must be 192 bytes");

constexpr int RENDER_QUEUE_CAPACITY = 32768;
constexpr int SPRITE_SLOT_COUNT = 32768;
constexpr int QUAD_BYTES = int(sizeof(QueueQuad));
// One buffer: the queue's quads, then the sprite slots.
constexpr int QUEUE_VBO_BYTES = (RENDER_QUEUE_CAPACITY + SPRITE_SLOT_COUNT) * QUAD_BYTES;
constexpr int SPRITE_SLOT_BASE_BYTES = RENDER_QUEUE_CAPACITY * QUAD_BYTES;
constexpr int SPRITE_SLOT_BASE_VERTEX = RENDER_QUEUE_CAPACITY * QUAD_VERTICES;

extern int32_t queued_quads;

// Fatal "Dafuq? Render queue overflow!" when the queue is full. The queue
// primitives call it before they compute anything.
inline void CheckRenderQueueSpace() {
    if (queued_quads == RENDER_QUEUE_CAPACITY) RaiseError("Dafuq? Render queue overflow!");
}

// Uploads a quad built after CheckRenderQueueSpace said there is room.
// queue_vbo stays bound to GL_ARRAY_BUFFER for the whole run, so nothing
// here binds a buffer.
inline void UploadQueuedQuad(const QueueQuad& quad) {
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(sizeof(QueueQuad)) * queued_quads, sizeof(QueueQuad), &quad);
    ++queued_quads;
}

// Appends a built quad to the queue (overflow is fatal).
void QueueQuadRecord(const QueueQuad& quad);
// Writes a built quad into a persistent sprite slot.
void WriteSlotRecord(int slot, const QueueQuad& quad);
void FlushRenderQueue();
void DrawSpriteSlots(int first, int count);
