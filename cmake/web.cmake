# The browser build, configured with emcmake (./veilhop.sh web does all of
# it): the game as veilhop.js, veilhop.wasm and veilhop.data in site/ beside
# the page of the source tree's site/ folder.
#   OBRISK_WEB_LIBS    prefix of SDL2 and SDL2_mixer built for the browser
#                      (tools/ports/build_libraries.sh web)
#   OBRISK_NATIVE_RUN  run folder of a desktop build: its `texture` and audio/
#                      go into veilhop.data unchanged
#   OBRISK_NATIVE_ICON the game's icon, painted by the desktop build
set(OBRISK_WEB_LIBS "" CACHE PATH "SDL2 and SDL2_mixer built for the browser")
set(OBRISK_NATIVE_RUN "" CACHE PATH "Run folder of a desktop build, with texture and audio/")
set(OBRISK_NATIVE_ICON "" CACHE FILEPATH "The game's icon as PNG")
foreach(needed OBRISK_WEB_LIBS OBRISK_NATIVE_RUN OBRISK_NATIVE_ICON)
  if(NOT EXISTS "${${needed}}")
    message(FATAL_ERROR "${needed} must name an existing path (./veilhop.sh web sets it)")
  endif()
endforeach()

set(OBRISK_ROOT ${CMAKE_SOURCE_DIR})
set(OBRISK_SITE_DIR ${CMAKE_BINARY_DIR}/site)
include(cmake/core_sources.cmake)

add_library(obrisk_flags INTERFACE)
target_compile_options(obrisk_flags INTERFACE -Wall -Wextra)
target_include_directories(obrisk_flags INTERFACE ${CMAKE_SOURCE_DIR} ${OBRISK_WEB_LIBS}/include/SDL2)
# libc++ leaves out std::set_unexpected in C++17 unless asked; the shell
# still sets it, as the desktop's runtime honours it.
target_compile_definitions(obrisk_flags INTERFACE _LIBCPP_ENABLE_CXX17_REMOVED_UNEXPECTED_FUNCTIONS)

# Linked by path: -lSDL2 would bring in Emscripten's own SDL port, which
# downloads its source.
# SDL's browser audio calls two helpers that its own port would add; the list
# goes through a file, as its dollar signs would not survive the shell.
file(WRITE ${CMAKE_BINARY_DIR}/sdl_library_functions.json [=[["$autoResumeAudioContext", "$dynCall"]]=])
set(OBRISK_WEB_LIBRARIES ${OBRISK_WEB_LIBS}/lib/libSDL2_mixer.a ${OBRISK_WEB_LIBS}/lib/libSDL2.a)
set(OBRISK_WEB_LINK
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The state functions loop and call NextFrame once a frame; ASYNCIFY lets
  # the frame clock's waits hand control back to the browser
  # (platform/frame_web.cpp).
  -sASYNCIFY
  -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=[callMain,FS]
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl_library_functions.json
  # The replay of recorded runs (tools/replay/web_replay.cpp).
  -Wl,--wrap=SDL_PollEvent -Wl,--wrap=SDL_GL_SwapWindow -Wl,--wrap=glDrawElements
  -Wl,--wrap=SDL_GetMouseFocus -Wl,--wrap=Mix_PlayChannelTimed -Wl,--wrap=Mix_SetPanning
  # The per-frame GL error check, asked less often (render/webgl2_profile.cpp).
  -Wl,--wrap=glGetError
  # The same files as the desktop's run folder, byte for byte.
  "SHELL:--preload-file ${OBRISK_NATIVE_RUN}/texture@/texture"
  "SHELL:--preload-file ${OBRISK_NATIVE_RUN}/audio@/audio")

set(OBRISK_WEB_SOURCES app/main.cpp render/webgl2_profile.cpp tools/replay/web_replay.cpp
  tools/replay/run_feed.cpp tools/replay/recorded_run.cpp tools/replay/frame_record.cpp tools/replay/sound_notes.cpp)

# web_program(<name> <output folder> [definitions...]): the core and the
# program, with the definitions on every file.
function(web_program name folder)
  add_library(${name}_core STATIC ${CORE_SOURCES})
  target_compile_definitions(${name}_core PUBLIC ${ARGN})
  target_link_libraries(${name}_core PUBLIC obrisk_flags)
  add_executable(${name} ${OBRISK_WEB_SOURCES})
  target_link_libraries(${name} PRIVATE ${name}_core ${OBRISK_WEB_LIBRARIES})
  target_link_options(${name} PRIVATE ${OBRISK_WEB_LINK})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME veilhop SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${folder}
    LINK_DEPENDS "${OBRISK_NATIVE_RUN}/texture")
endfunction()

# The played build gathers a frame's quads in memory and uploads them in one
# call; the other, for the benchmark, uploads each quad as the desktop does.
web_program(veilhop-web ${OBRISK_SITE_DIR} OBRISK_QUEUE_IN_MEMORY)
web_program(veilhop-web-per-quad ${CMAKE_BINARY_DIR}/site-per-quad)
set_target_properties(veilhop-web-per-quad veilhop-web-per-quad_core PROPERTIES EXCLUDE_FROM_ALL ON)

# The page, its icon and the recorded runs it can replay (?run=NAME), beside
# each program.
file(GLOB OBRISK_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/site/*)
file(GLOB OBRISK_RUN_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/data/runs/*.run)
function(web_page name folder)
  add_custom_target(${name} ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/runs
    COMMAND ${CMAKE_COMMAND} -E copy ${OBRISK_PAGE_FILES} ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${OBRISK_NATIVE_ICON} ${folder}/icon.png
    COMMAND ${CMAKE_COMMAND} -E copy ${OBRISK_RUN_FILES} ${folder}/runs
    COMMENT "Copying the page into ${folder}")
endfunction()
web_page(web-page ${OBRISK_SITE_DIR} ALL)
# ninja web-bench-sites: both programs with their pages, for bench/web_bench.js.
web_page(web-page-per-quad ${CMAKE_BINARY_DIR}/site-per-quad)
add_custom_target(web-bench-sites DEPENDS veilhop-web web-page veilhop-web-per-quad web-page-per-quad)

# ninja web-zip: the site as a zip with index.html at its root, the form in
# which game sites take a browser game.
set(OBRISK_WEB_ZIP ${CMAKE_BINARY_DIR}/Veilhop-${PROJECT_VERSION}-web.zip)
add_custom_target(web-zip
  COMMAND ${CMAKE_COMMAND} -E rm -f ${OBRISK_WEB_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${OBRISK_SITE_DIR}
          ${CMAKE_COMMAND} -E tar cf ${OBRISK_WEB_ZIP} --format=zip --mtime=2026-01-01 .
  DEPENDS veilhop-web web-page obrisk-verify-web
  COMMENT "Packing Veilhop-${PROJECT_VERSION}-web.zip")

# obrisk-verify for the page: the verdict of a dropped run and its track for
# "Race it" (site/verify_worker.js runs it in a Worker). It is the desktop's
# obrisk-verify compiled once more, on the null platform, because a verdict
# is the game played without drawing, and the null platform is exactly that:
# the played program could only replay a run in real time, or draw while
# verifying. The null platform's GL stands in for GLEW's entry points, so
# these files see GLEW's own header (Debian's, copied) instead of
# Emscripten's, and take the desktop's clock and render queue, which run on
# those stand-ins.
set(OBRISK_GLEW_HEADER /usr/include/GL/glew.h CACHE FILEPATH "GLEW's header, for the browser's obrisk-verify")
if(NOT EXISTS "${OBRISK_GLEW_HEADER}")
  message(FATAL_ERROR "OBRISK_GLEW_HEADER must name GLEW's glew.h (Debian's libglew-dev has it)")
endif()
set(OBRISK_VERIFY_INCLUDE ${CMAKE_BINARY_DIR}/verify-include)
file(COPY ${OBRISK_GLEW_HEADER} DESTINATION ${OBRISK_VERIFY_INCLUDE}/GL)
set(OBRISK_VERIFY_CORE ${CORE_SOURCES})
list(FILTER OBRISK_VERIFY_CORE EXCLUDE REGEX "/platform/frame_web\\.cpp$|/render/render_queue_webgl\\.cpp$")
file(GLOB OBRISK_NULL_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/null_platform/*.cpp)
add_executable(obrisk-verify-web ${OBRISK_VERIFY_CORE} ${CMAKE_SOURCE_DIR}/platform/frame.cpp
  ${CMAKE_SOURCE_DIR}/render/render_queue.cpp ${CMAKE_SOURCE_DIR}/render/gl33_profile.cpp ${OBRISK_NULL_PLATFORM_SOURCES}
  tools/replay/verify_main.cpp tools/replay/run_verdict.cpp tools/replay/run_driver.cpp tools/replay/recorded_run.cpp
  tools/replay/frame_record.cpp)
target_include_directories(obrisk-verify-web BEFORE PRIVATE ${OBRISK_VERIFY_INCLUDE})
target_compile_definitions(obrisk-verify-web PRIVATE GLEW_NO_GLU)
target_link_libraries(obrisk-verify-web PRIVATE obrisk_flags)
target_link_options(obrisk-verify-web PRIVATE -sENVIRONMENT=worker -sEXIT_RUNTIME=1 -sINVOKE_RUN=0
  -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=[callMain,FS])
set_target_properties(obrisk-verify-web PROPERTIES OUTPUT_NAME obrisk-verify SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${OBRISK_SITE_DIR})
