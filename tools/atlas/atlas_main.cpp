// Paints the whole atlas and writes it as the 32-bit TGA the game loads:
// bottom row first, pixels left to right, each pixel B, G, R, A.
#include <cstdio>
#include <cstring>

#include "tools/atlas/art.h"

static bool WriteTga(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 32, 0x08};
  std::fwrite(header, 1, sizeof header, f);
  static unsigned char row[ATLAS_SIZE * 4];
  for (int y = ATLAS_SIZE - 1; y >= 0; y--) {
    for (int x = 0; x < ATLAS_SIZE; x++) {
      Rgba c = atlas[y][x];
      row[4 * x] = c.b;
      row[4 * x + 1] = c.g;
      row[4 * x + 2] = c.r;
      row[4 * x + 3] = c.a;
    }
    std::fwrite(row, 1, sizeof row, f);
  }
  return std::fclose(f) == 0;
}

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
  if (!WriteTga(argv[1])) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
