#include "render/render_queue.h"

#include <GL/glew.h>

#include "platform/errors.h"

int32_t queued_quads = 0;

// queue_vbo stays bound to GL_ARRAY_BUFFER for the whole run, so nothing
// here binds a buffer.
void CheckRenderQueueSpace() {
    if (queued_quads == RENDER_QUEUE_CAPACITY) RaiseError("Dafuq? Render queue overflow!");
}

void QueueQuadRecord(const QueueQuad& quad) {
    CheckRenderQueueSpace();
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(sizeof(QueueQuad)) * queued_quads, sizeof(QueueQuad), &quad);
    ++queued_quads;
}

void WriteSlotRecord(int slot, const QueueQuad& quad) {
    glBufferSubData(GL_ARRAY_BUFFER, SPRITE_SLOT_BASE_BYTES + GLintptr(sizeof(QueueQuad)) * slot, sizeof(QueueQuad),
                    &quad);
}

void FlushRenderQueue() {
    glDrawArrays(GL_QUADS, 0, 4 * queued_quads);
    queued_quads = 0;
}

void DrawSpriteSlots(int first, int count) { glDrawArrays(GL_QUADS, SPRITE_SLOT_BASE_VERTEX + 4 * first, 4 * count); }
