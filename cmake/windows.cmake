# The Windows build, cross-built with cmake/mingw-w64-x86_64.cmake and the
# libraries of tools/ports/build_libraries.sh: Veilhop.exe (obrisk),
# Veilhop-OpenGL-4.3.exe (obrisk-gl43) and Veilhop-replay.exe
# (obrisk-replay) with their DLLs in run/, and the zip a player unpacks
# (target windows-zip) with its SHA-256 beside it. The generators run
# natively: `texture`, audio/ and the icons come from a native build of the
# same tree. Two builds of one commit give the same zip, byte for byte.
set(OBRISK_NATIVE_BUILD "" CACHE PATH "A native build of this tree that has made its texture, audio/ and icons")
set(OBRISK_LIBRARY_SOURCES "" CACHE STRING "The source folders of SDL2, SDL2_mixer and GLEW, for their licences")
if(NOT EXISTS ${OBRISK_NATIVE_BUILD}/run/texture OR NOT EXISTS ${OBRISK_NATIVE_BUILD}/dist/icons/veilhop-256.png)
  message(FATAL_ERROR "OBRISK_NATIVE_BUILD must name a native build with run/texture and dist/icons "
                      "(ninja -C BUILD assets veilhop_icons)")
endif()
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# SDL's own main is not used; every program links what it needs statically
# but the three DLLs of the libraries.
target_compile_definitions(obrisk_flags INTERFACE SDL_MAIN_HANDLED)
# No link time in the programs, and no build folder in their texts.
target_link_options(obrisk_flags INTERFACE -static -static-libgcc -static-libstdc++ -s -Wl,--no-insert-timestamp)
target_compile_options(obrisk_flags INTERFACE -ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)

# `texture` and audio/ beside the programs, copied from the native build.
add_custom_target(assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OBRISK_NATIVE_BUILD}/run/texture ${OBRISK_RUN_DIR}/texture
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${OBRISK_NATIVE_BUILD}/run/audio ${OBRISK_RUN_DIR}/audio
  COMMENT "Copying texture and audio/ from ${OBRISK_NATIVE_BUILD}")

# The icon from the generated PNGs, and the version information.
set(VEILHOP_ICO ${CMAKE_BINARY_DIR}/generated/veilhop.ico)
set(icon_pngs)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND icon_pngs ${OBRISK_NATIVE_BUILD}/dist/icons/veilhop-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${VEILHOP_ICO}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/ports/make_ico.py ${VEILHOP_ICO} ${icon_pngs}
  DEPENDS ${icon_pngs} ${CMAKE_SOURCE_DIR}/tools/ports/make_ico.py
  COMMENT "Making veilhop.ico")
add_custom_target(veilhop_ico DEPENDS ${VEILHOP_ICO})
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE VEILHOP_COPYRIGHT LIMIT_COUNT 1)

# windows_resource <target> <file name> <description> [gui]: the program's
# file name (without .exe), icon, version information and manifest; "gui"
# programs open no console window.
function(windows_resource target name description)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
  set(RC_NAME ${name})
  set(RC_DESCRIPTION ${description})
  set(RC_MANIFEST ${CMAKE_BINARY_DIR}/generated/${name}.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/dist/windows/program.manifest.in ${RC_MANIFEST} @ONLY)
  set(rc ${CMAKE_BINARY_DIR}/generated/${name}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/dist/windows/program.rc.in ${rc} @ONLY)
  # windres reports no dependencies of its own.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${RC_MANIFEST};${VEILHOP_ICO}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} veilhop_ico)
  if(ARGN STREQUAL gui)
    target_link_options(${target} PRIVATE -mwindows)
  endif()
  add_dependencies(${target} assets)
endfunction()

add_subdirectory(tools)
windows_resource(obrisk Veilhop "Veilhop (OpenGL 3.3)" gui)
windows_resource(obrisk-gl43 Veilhop-OpenGL-4.3 "Veilhop (OpenGL 4.3)" gui)
# A command-line tool: it writes its usage and its errors to the console.
windows_resource(obrisk-replay Veilhop-replay "Veilhop recorded-run replay")

# The DLLs beside the programs (built without symbols or link time).
find_file(GLEW_DLL glew32.dll PATH_SUFFIXES bin REQUIRED)
get_target_property(SDL2_DLL SDL2::SDL2 IMPORTED_LOCATION_RELEASE)
get_target_property(SDL2_MIXER_DLL SDL2_mixer::SDL2_mixer IMPORTED_LOCATION_RELEASE)
set(VEILHOP_DLLS)
foreach(dll ${SDL2_DLL} ${SDL2_MIXER_DLL} ${GLEW_DLL})
  get_filename_component(name ${dll} NAME)
  add_custom_command(
    OUTPUT ${OBRISK_RUN_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${dll} ${OBRISK_RUN_DIR}/${name}
    DEPENDS ${dll}
    COMMENT "Copying ${name}")
  list(APPEND VEILHOP_DLLS ${OBRISK_RUN_DIR}/${name})
endforeach()
add_custom_target(dlls ALL DEPENDS ${VEILHOP_DLLS})

# The zip: one folder, Veilhop-VERSION, with the programs, DLLs, data, the
# player's README and the licences, in Windows line ends.
set(VEILHOP_ZIP_NAME Veilhop-${PROJECT_VERSION}-win64)
set(zip_stage ${CMAKE_BINARY_DIR}/zip)
set(zip_root ${zip_stage}/Veilhop-${PROJECT_VERSION})
set(texts ${CMAKE_BINARY_DIR}/generated/texts)
# write_text <file> <text>: the text in Windows line ends.
function(write_text to text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
endfunction()
function(copy_text from to)
  file(READ ${from} text)
  write_text(${to} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${from})
endfunction()
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/README.txt ${texts}/README.txt @ONLY NEWLINE_STYLE CRLF)
copy_text(${CMAKE_SOURCE_DIR}/LICENSE ${texts}/LICENSE.txt)
list(LENGTH OBRISK_LIBRARY_SOURCES source_count)
if(NOT source_count EQUAL 3)
  message(FATAL_ERROR "OBRISK_LIBRARY_SOURCES must name the SDL2, SDL2_mixer and GLEW source folders")
endif()
set(library_names SDL2 SDL2_mixer GLEW)
foreach(library source IN ZIP_LISTS library_names OBRISK_LIBRARY_SOURCES)
  copy_text(${source}/LICENSE.txt ${texts}/licences/${library}.txt)
endforeach()
# What the two libraries carry inside: SDL2 the HIDAPI code of its game
# controllers, SDL2_mixer the MP3 and Ogg Vorbis decoders.
list(GET OBRISK_LIBRARY_SOURCES 0 sdl2_source)
list(GET OBRISK_LIBRARY_SOURCES 1 mixer_source)
copy_text(${sdl2_source}/src/hidapi/LICENSE-bsd.txt ${texts}/licences/HIDAPI.txt)
copy_text(${mixer_source}/src/codecs/dr_libs/LICENSE ${texts}/licences/dr_mp3.txt)
# stb_vorbis has its licence at the end of its one file.
set(stb_vorbis_header ${mixer_source}/src/codecs/stb_vorbis/stb_vorbis.h)
file(READ ${stb_vorbis_header} stb_vorbis)
string(FIND "${stb_vorbis}" "This software is available under 2 licenses" licence_start REVERSE)
if(licence_start EQUAL -1)
  message(FATAL_ERROR "no licence at the end of ${stb_vorbis_header}")
endif()
string(SUBSTRING "${stb_vorbis}" ${licence_start} -1 stb_vorbis)
string(REGEX REPLACE "\\*/[ \n]*$" "" stb_vorbis "${stb_vorbis}")
write_text(${texts}/licences/stb_vorbis.txt "${stb_vorbis}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${stb_vorbis_header})
# The C and thread runtime of mingw-w64 is linked into the programs.
copy_text(/usr/share/doc/mingw-w64-common/copyright ${texts}/licences/mingw-w64-runtime.txt)
set(VEILHOP_ZIP ${CMAKE_BINARY_DIR}/${VEILHOP_ZIP_NAME}.zip)
# Every entry carries the version's release time, from debian/changelog
# (SOURCE_DATE_EPOCH, when set, instead), not the time of the build.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(VEILHOP_RELEASE_TIME $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND dpkg-parsechangelog -l ${CMAKE_SOURCE_DIR}/debian/changelog -S Timestamp
                  OUTPUT_VARIABLE VEILHOP_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog)
endif()
set(VEILHOP_ZIP_FILES $<TARGET_FILE:obrisk> $<TARGET_FILE:obrisk-gl43> $<TARGET_FILE:obrisk-replay> ${VEILHOP_DLLS}
                      ${OBRISK_RUN_DIR}/texture ${texts}/README.txt ${texts}/LICENSE.txt)
add_custom_command(
  OUTPUT ${VEILHOP_ZIP} ${VEILHOP_ZIP}.sha256
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_root}/audio
  COMMAND ${CMAKE_COMMAND} -E copy ${VEILHOP_ZIP_FILES} ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${OBRISK_RUN_DIR}/audio ${zip_root}/audio
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${texts}/licences ${zip_root}/licences
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/ports/make_zip.py ${VEILHOP_ZIP} ${zip_root}
          ${VEILHOP_RELEASE_TIME}
  DEPENDS obrisk obrisk-gl43 obrisk-replay assets ${VEILHOP_DLLS} ${texts}/README.txt ${OBRISK_NATIVE_BUILD}/run/texture
          ${CMAKE_SOURCE_DIR}/tools/ports/make_zip.py
  COMMENT "Packing ${VEILHOP_ZIP_NAME}.zip")
add_custom_target(windows-zip ALL DEPENDS ${VEILHOP_ZIP})

if(BUILD_TESTING)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
