# The core's sources, for the main build and the fuzz build alike: every .cpp
# of platform/, app/, render/, audio/, world/ and game/ but the profile files,
# main, the operating-system back-ends, the frame clocks and the render
# queues, plus the one back-end, clock and queue for the target system and
# the two level maps embedded as text. Expects OBRISK_ROOT, the top of the
# tree; sets CORE_SOURCES, OBRISK_OS_BACKEND, OBRISK_FRAME_CLOCK and
# OBRISK_RENDER_QUEUE.
set(MAP_FILES ${OBRISK_ROOT}/world/maps/plane0.txt ${OBRISK_ROOT}/world/maps/plane1.txt)
set(EMBEDDED_MAPS ${CMAKE_BINARY_DIR}/generated/level_maps.cpp)
add_custom_command(
  OUTPUT ${EMBEDDED_MAPS}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${EMBEDDED_MAPS} -DSOURCE_DIR=${OBRISK_ROOT} -P ${OBRISK_ROOT}/cmake/embed_maps.cmake
  DEPENDS ${MAP_FILES} ${OBRISK_ROOT}/cmake/embed_maps.cmake
  COMMENT "Embedding the level maps"
  VERBATIM)

# What differs between operating systems is declared in platform/os.h and
# defined by one file per system beside it. WebGL draws no GL_QUADS, so the
# browser has a render queue of its own as well, and a frame clock that keeps
# real time by drawing fewer frames.
set(OBRISK_RENDER_QUEUE render_queue)
set(OBRISK_FRAME_CLOCK frame)
if(EMSCRIPTEN)
  set(OBRISK_OS_BACKEND os_web)
  set(OBRISK_FRAME_CLOCK frame_web)
  set(OBRISK_RENDER_QUEUE render_queue_webgl)
elseif(WIN32)
  set(OBRISK_OS_BACKEND os_windows)
else()
  set(OBRISK_OS_BACKEND os_posix)
endif()

file(GLOB CORE_SOURCES CONFIGURE_DEPENDS
  ${OBRISK_ROOT}/platform/*.cpp ${OBRISK_ROOT}/app/*.cpp ${OBRISK_ROOT}/render/*.cpp ${OBRISK_ROOT}/audio/*.cpp
  ${OBRISK_ROOT}/world/*.cpp ${OBRISK_ROOT}/game/*.cpp)
list(FILTER CORE_SOURCES EXCLUDE REGEX
  "_profile\\.cpp$|/main\\.cpp$|/platform/(os_[a-z]+|frame|frame_web)\\.cpp$|/render/render_queue[_a-z]*\\.cpp$")
list(APPEND CORE_SOURCES ${OBRISK_ROOT}/platform/${OBRISK_OS_BACKEND}.cpp ${OBRISK_ROOT}/platform/${OBRISK_FRAME_CLOCK}.cpp
  ${OBRISK_ROOT}/render/${OBRISK_RENDER_QUEUE}.cpp ${EMBEDDED_MAPS})
