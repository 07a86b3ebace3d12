/*
 * Appends quads to the front part of the bound vertex buffer and draws them in one call per flush,
 * while sprite slots persist in the part behind.
 */
#include "render/render_queue.h"

int32_t queued_quads = 0;

void QueueQuadRecord(const QueueQuad& quad) {
    CheckRenderQueueSpace();
    UploadQueuedQuad(quad);
}

void WriteSlotRecord(int slot, const QueueQuad& quad) {
    glBufferSubData(GL_ARRAY_BUFFER, SPRITE_SLOT_BASE_BYTES + GLintptr(sizeof(QueueQuad)) * slot, sizeof(QueueQuad),
                    &quad);
}

void FlushRenderQueue() {
    glDrawArrays(GL_QUADS, 0, 4 * queued_quads);
    queued_quads = 0;
}

// Slot 2 starts at vertex 131072 + 4 * 2 = 131080.
void DrawSpriteSlots(int first, int count) { glDrawArrays(GL_QUADS, SPRITE_SLOT_BASE_VERTEX + 4 * first, 4 * count); }
