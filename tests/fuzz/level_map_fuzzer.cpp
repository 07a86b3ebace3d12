// ParseLevelMap on any text: it either fills the grid or raises "Invalid
// tile in map.", and never writes outside the grid.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fatal_return.h"
#include "world/tiles.h"

// A grid of its own, not one of tile_grids: a write past it must land in
// the sanitizer's guard zone, not in the other plane's grid.
static TileGrid grid;

static void Parse(const void* text) { ParseLevelMap(static_cast<const std::string*>(text)->c_str(), grid); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The built-in maps are NUL-terminated text, so the input ends at its
    // first NUL as theirs would.
    const std::string text(reinterpret_cast<const char*>(data), size);
    RunToFatalError(Parse, &text);
    return 0;
}
