# The core's sources, for the main build and the fuzz build alike: every .cpp
# of platform/, render/, audio/, world/ and game/ but the profile files and
# main, plus the two level maps embedded as text. Expects OBRISK_ROOT, the
# top of the tree; sets CORE_SOURCES.
set(MAP_FILES ${OBRISK_ROOT}/world/maps/plane0.txt ${OBRISK_ROOT}/world/maps/plane1.txt)
set(EMBEDDED_MAPS ${CMAKE_BINARY_DIR}/generated/level_maps.cpp)
add_custom_command(
  OUTPUT ${EMBEDDED_MAPS}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${EMBEDDED_MAPS} -DSOURCE_DIR=${OBRISK_ROOT} -P ${OBRISK_ROOT}/cmake/embed_maps.cmake
  DEPENDS ${MAP_FILES} ${OBRISK_ROOT}/cmake/embed_maps.cmake
  COMMENT "Embedding the level maps"
  VERBATIM)

file(GLOB CORE_SOURCES CONFIGURE_DEPENDS
  ${OBRISK_ROOT}/platform/*.cpp ${OBRISK_ROOT}/app/*.cpp ${OBRISK_ROOT}/render/*.cpp ${OBRISK_ROOT}/audio/*.cpp
  ${OBRISK_ROOT}/world/*.cpp ${OBRISK_ROOT}/game/*.cpp)
list(FILTER CORE_SOURCES EXCLUDE REGEX "_profile\\.cpp$|/main\\.cpp$")
list(APPEND CORE_SOURCES ${EMBEDDED_MAPS})
