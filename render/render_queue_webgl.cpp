// The render queue for WebGL 2, which draws no GL_QUADS: each quad is two
// triangles through a static index buffer, split along the diagonal from
// its top-right to its bottom-left corner as Mesa splits a desktop quad, so
// that colours blended across a quad come out the same.
#include <vector>

#include "render/graphics.h"
#include "render/render_queue.h"

int32_t queued_quads = 0;

#ifdef OBRISK_QUEUE_IN_MEMORY
QueueQuad queued_records[RENDER_QUEUE_CAPACITY];
#endif

// Every quad of the buffer, the queue's and the sprite slots'.
constexpr int INDEXED_QUADS = RENDER_QUEUE_CAPACITY + SPRITE_SLOT_COUNT;
constexpr int QUAD_INDICES = 6;
static GLuint quad_indices = 0;

// Bound to the queue's vertex array, which keeps the binding.
static void MakeQuadIndices() {
    std::vector<GLuint> indices(size_t(INDEXED_QUADS) * QUAD_INDICES);
    for (GLuint quad = 0; quad < GLuint(INDEXED_QUADS); ++quad) {
        static const GLuint corners[QUAD_INDICES] = {0, 1, 3, 1, 2, 3};
        for (int i = 0; i < QUAD_INDICES; ++i) indices[quad * QUAD_INDICES + i] = quad * QUAD_VERTICES + corners[i];
    }
    glBindVertexArray(queue_vao);
    glGenBuffers(1, &quad_indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
}

static void DrawQuads(int first, int count) {
    if (quad_indices == 0) MakeQuadIndices();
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
#ifdef OBRISK_QUEUE_IN_MEMORY
    if (queued_quads > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(QUAD_BYTES) * queued_quads, queued_records);
#endif
    DrawQuads(0, queued_quads);
    queued_quads = 0;
}

void DrawSpriteSlots(int first, int count) { DrawQuads(RENDER_QUEUE_CAPACITY + first, count); }
