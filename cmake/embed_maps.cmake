# Turns the map text files (one map row per line) into C++ string literals,
# one literal per row, so the program carries the level as text. The whole
# file is handled as one string: map rows contain brackets, which CMake's
# list splitting would treat specially.
set(out "// Generated from world/maps/*.txt by cmake/embed_maps.cmake.\n#include \"world/tiles.h\"\n\n")
set(index 0)
set(names "")
foreach(input ${SOURCE_DIR}/world/maps/plane0.txt ${SOURCE_DIR}/world/maps/plane1.txt)
  file(READ ${input} text)
  string(REPLACE "\r" "" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n" "\"\n    \"" text "${text}")
  string(APPEND out "static const char map_${index}[] =\n    \"${text}\";\n\n")
  list(APPEND names "map_${index}")
  math(EXPR index "${index} + 1")
endforeach()
list(JOIN names ", " joined)
string(APPEND out "const char* const level_maps[2] = {${joined}};\n")
file(WRITE ${OUTPUT}.tmp "${out}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
