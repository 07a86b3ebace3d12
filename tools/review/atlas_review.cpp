// Writes review pictures of a generated atlas: the whole atlas enlarged, and
// both planes' tiles side by side, enlarged, over a checkerboard so that
// transparency shows.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/review/png_writer.h"

static const int SIZE = 1024;
static std::vector<unsigned char> rgba(SIZE * SIZE * 4);

static bool ReadTga(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  unsigned char header[18];
  bool ok = std::fread(header, 1, 18, f) == 18;
  for (int y = SIZE - 1; ok && y >= 0; y--)
    for (int x = 0; ok && x < SIZE; x++) {
      unsigned char p[4];
      ok = std::fread(p, 1, 4, f) == 4;
      unsigned char* d = &rgba[(y * SIZE + x) * 4];
      d[0] = p[2];
      d[1] = p[1];
      d[2] = p[0];
      d[3] = p[3];
    }
  std::fclose(f);
  return ok;
}

// Composes atlas rectangle (sx, sy, w, h) at scale s into the picture at
// (dx, dy), over a grey checkerboard or over what the picture holds.
static void Paste(Picture& pic, int sx, int sy, int w, int h, int s, int dx, int dy, bool over = false) {
  for (int y = 0; y < h * s; y++)
    for (int x = 0; x < w * s; x++) {
      int px = dx + x, py = dy + y;
      if (px < 0 || py < 0 || px >= pic.w || py >= pic.h) continue;
      const unsigned char* src = &rgba[((sy + y / s) * SIZE + sx + x / s) * 4];
      int checker = (((px / 8) + (py / 8)) & 1) ? 90 : 60;
      unsigned char* d = &pic.rgb[(py * pic.w + px) * 3];
      for (int c = 0; c < 3; c++) d[c] = (src[c] * src[3] + (over ? d[c] : checker) * (255 - src[3])) / 255;
    }
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s TEXTURE OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  if (!ReadTga(argv[1])) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  std::string dir = argv[2];
  // The atlas at 2x, in two halves so each stays a manageable picture.
  Picture top = Blank(2048, 1024), bottom = Blank(2048, 1024);
  Paste(top, 0, 0, 1024, 512, 2, 0, 0);
  Paste(bottom, 0, 512, 1024, 512, 2, 0, 0);
  // The tiles of both planes at 4x, one plane per band, with their overlays
  // shown over the plane's grass tile.
  const int s = 4, cell = 16 * s + 4;
  Picture tiles = Blank(17 * cell, 6 * cell);
  for (int plane = 0; plane < 2; plane++)
    for (int t = 0; t < 33; t++)
      Paste(tiles, t * 16, plane ? 424 : 16, 16, 16, s, (t % 17) * cell, (plane * 3 + t / 17) * cell);
  for (int plane = 0; plane < 2; plane++)
    for (int m = 0; m < 16; m++) {
      Paste(tiles, 16, plane ? 424 : 16, 16, 16, s, m * cell, (plane * 3 + 2) * cell);
      Paste(tiles, plane * 256 + m * 16, 32, 16, 16, s, m * cell, (plane * 3 + 2) * cell, true);
    }
  bool ok = WritePng(dir + "/atlas-top-x2.png", top) && WritePng(dir + "/atlas-bottom-x2.png", bottom) &&
            WritePng(dir + "/tiles-x4.png", tiles);
  if (!ok) std::fprintf(stderr, "cannot write the review pictures to %s\n", dir.c_str());
  return ok ? 0 : 1;
}
