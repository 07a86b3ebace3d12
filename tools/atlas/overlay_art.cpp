// Border overlays: for mask m, a dark outline on exactly the sides whose bit
// is set (1 top, 2 bottom, 4 left, 8 right), a light lip under a top edge
// and a soft shade inside the bottom and right edges (light comes from the
// upper left). Everything else stays transparent, so one overlay suits
// every bordered tile.
#include "tools/atlas/art.h"
#include "tools/atlas/plane_palettes.h"

static void PaintOverlay(int mask, int plane) {
    const int x0 = OverlayCell(plane, mask).x, y0 = OverlayCell(plane, mask).y;
    Rgba dark = WithAlpha(PlanePalette(plane).colors['k'], 255);
    Rgba lip = plane ? Rgba{190, 255, 250, 120} : Rgba{255, 250, 200, 110};
    Rgba shade = WithAlpha(dark, 80);
    bool top = mask & 1, bottom = mask & 2, left = mask & 4, right = mask & 8;
    for (int i = 0; i < 16; i++) {
        if (top) Blend(x0 + i, y0 + 1, lip);
        if (left) Blend(x0 + 1, y0 + i, WithAlpha(lip, 50));
        if (bottom) Blend(x0 + i, y0 + 14, shade);
        if (right) Blend(x0 + 14, y0 + i, shade);
    }
    // The veil's ground is pale like its sky: a second, dusky row inside the
    // outline makes every edge stand out from the sky and the backdrops.
    if (plane) {
        Rgba dusk = {82, 80, 132, 255};
        for (int i = 0; i < 16; i++) {
            if (top) Put(x0 + i, y0 + 1, dusk);
            if (bottom) Put(x0 + i, y0 + 14, dusk);
            if (left) Put(x0 + 1, y0 + i, dusk);
            if (right) Put(x0 + 14, y0 + i, dusk);
        }
    }
    for (int i = 0; i < 16; i++) {
        if (top) Put(x0 + i, y0, dark);
        if (bottom) Put(x0 + i, y0 + 15, dark);
        if (left) Put(x0, y0 + i, dark);
        if (right) Put(x0 + 15, y0 + i, dark);
    }
    // rounded outer corners: the outline steps in by one texel
    if (top && left) Put(x0 + 1, y0 + 1, dark);
    if (top && right) Put(x0 + 14, y0 + 1, dark);
    if (bottom && left) Put(x0 + 1, y0 + 14, dark);
    if (bottom && right) Put(x0 + 14, y0 + 14, dark);
}

void DrawBorderOverlays() {
    for (int plane = 0; plane < 2; plane++)
        for (int mask = 1; mask < OVERLAY_MASKS; mask++) PaintOverlay(mask, plane);
}
