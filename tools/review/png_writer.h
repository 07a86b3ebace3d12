#pragma once
#include <string>
#include <vector>

// An RGB picture for review, written as PNG.
struct Picture {
  int w, h;
  std::vector<unsigned char> rgb;
};

Picture Blank(int w, int h);
// Turns the picture upside down (for pixels read back from OpenGL).
void FlipRows(Picture& pic);
bool WritePng(const std::string& path, const Picture& pic);
