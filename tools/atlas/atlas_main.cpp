// Paints the whole atlas and writes it as the 32-bit TGA the game loads:
// bottom row first, pixels left to right, each pixel B, G, R, A.
#include <cstdio>
#include <cstring>

#include "tools/atlas/art.h"
#include "tools/tga/tga.h"

static_assert(sizeof(Rgba) == 4, "the atlas is held as RGBA bytes");

int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: %s OUTPUT | --icons FOLDER\n", argv[0]);
        return 2;
    }
    ClearAtlas();
    DrawSkies();
    DrawFont();
    DrawTiles();
    DrawBorderOverlays();
    DrawAnimatedTile();
    DrawPlayerFrames();
    DrawPursuer();
    DrawGlowAndAura();
    DrawItems();
    DrawMessages();
    DrawLogo();
    DrawClosingPicture();
    if (icons) return WriteIcons(argv[2]) ? 0 : 1;
    if (!WriteTga(argv[1], ATLAS_SIZE, ATLAS_SIZE, reinterpret_cast<const uint8_t*>(atlas))) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
