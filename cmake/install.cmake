# Installs Veilhop like a game: the launcher `veilhop` in bin, the programs in
# a private folder, `texture` and audio/ in the game's data folder, and the
# desktop entry, icons, metainfo and man page where the desktop and man look.
include(GNUInstallDirs)

# The game's data has a folder of its own, so that it can move (Debian keeps
# games' data in share/games) while the desktop files stay where desktops
# find them.
set(VEILHOP_DATA_DIR ${CMAKE_INSTALL_DATADIR}/veilhop CACHE STRING
  "Folder for the game's texture and audio/, relative to the install prefix")
set(VEILHOP_PROGRAMS_DIR ${CMAKE_INSTALL_LIBEXECDIR}/veilhop)
set(VEILHOP_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(VEILHOP_BUILT_DIR ${CMAKE_BINARY_DIR}/dist)

# The launcher finds everything relative to its own folder, so the same
# script works under any prefix it is installed to. The man page names the
# places of this install.
cmake_path(ABSOLUTE_PATH VEILHOP_DATA_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE FULL_DATA_DIR)
cmake_path(ABSOLUTE_PATH VEILHOP_PROGRAMS_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE FULL_PROGRAMS_DIR)
file(RELATIVE_PATH PREFIX_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX})
file(RELATIVE_PATH DATA_FROM_PREFIX ${CMAKE_INSTALL_PREFIX} ${FULL_DATA_DIR})
file(RELATIVE_PATH PROGRAMS_FROM_PREFIX ${CMAKE_INSTALL_PREFIX} ${FULL_PROGRAMS_DIR})
if(PREFIX_FROM_BINDIR STREQUAL "")
  set(PREFIX_FROM_BINDIR .)
endif()
# The sound check is written once, for the launcher and for ./veilhop.sh.
file(READ ${VEILHOP_DIST_DIR}/sound_check.sh VEILHOP_SOUND_CHECK)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VEILHOP_DIST_DIR}/sound_check.sh)
configure_file(${VEILHOP_DIST_DIR}/veilhop.in ${VEILHOP_BUILT_DIR}/veilhop @ONLY)
set(MAN_PAGE_IN ${VEILHOP_DIST_DIR}/veilhop.6)
set(MAN_PAGE_OUT ${VEILHOP_BUILT_DIR}/veilhop.6)
set(MAN_PAGE_BINDIR ${CMAKE_INSTALL_BINDIR})
set(MAN_PAGE_DATA_DIR ${VEILHOP_DATA_DIR})
set(MAN_PAGE_PROGRAMS_DIR ${VEILHOP_PROGRAMS_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/man_page.cmake)

# The icon in the hicolor sizes and as a scalable picture, painted by the
# atlas generator.
set(VEILHOP_ICON_SIZES 16 24 32 48 64 128 256)
set(VEILHOP_ICON_DIR ${VEILHOP_BUILT_DIR}/icons)
set(VEILHOP_ICON_NAMES ${VEILHOP_ICON_SIZES})
list(TRANSFORM VEILHOP_ICON_NAMES PREPEND veilhop-)
list(TRANSFORM VEILHOP_ICON_NAMES APPEND .png)
list(APPEND VEILHOP_ICON_NAMES veilhop.svg)
set(VEILHOP_ICONS ${VEILHOP_ICON_NAMES})
list(TRANSFORM VEILHOP_ICONS PREPEND ${VEILHOP_ICON_DIR}/)
add_custom_command(
  OUTPUT ${VEILHOP_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VEILHOP_ICON_DIR}
  COMMAND veilhop-atlas --icons ${VEILHOP_ICON_DIR}
  DEPENDS veilhop-atlas
  COMMENT "Painting the icons")
add_custom_target(veilhop_icons ALL DEPENDS ${VEILHOP_ICONS})

# Every folder the rules below install into, for the uninstall. An install
# first notes which of them (and of the folders above them) it makes.
set(VEILHOP_INSTALL_FOLDERS ${CMAKE_INSTALL_BINDIR} ${VEILHOP_PROGRAMS_DIR} ${VEILHOP_DATA_DIR}/audio
  ${CMAKE_INSTALL_DATAROOTDIR}/applications ${CMAKE_INSTALL_DATAROOTDIR}/metainfo
  ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${VEILHOP_ICON_SIZES})
  list(APPEND VEILHOP_INSTALL_FOLDERS ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(VEILHOP_INSTALL_FOLDERS_FILE ${CMAKE_BINARY_DIR}/install_folders.txt)
install(CODE "
  set(INSTALL_FOLDERS \"${VEILHOP_INSTALL_FOLDERS}\")
  set(INSTALL_FOLDERS_FILE \"${VEILHOP_INSTALL_FOLDERS_FILE}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/install_folders.cmake\")")
# The man page once more, with the places under the prefix of this install.
install(CODE "
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(MAN_PAGE_IN \"${MAN_PAGE_IN}\")
  set(MAN_PAGE_OUT \"${VEILHOP_BUILT_DIR}/installed/veilhop.6\")
  set(MAN_PAGE_BINDIR \"${MAN_PAGE_BINDIR}\")
  set(MAN_PAGE_DATA_DIR \"${MAN_PAGE_DATA_DIR}\")
  set(MAN_PAGE_PROGRAMS_DIR \"${MAN_PAGE_PROGRAMS_DIR}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/man_page.cmake\")")

install(PROGRAMS ${VEILHOP_BUILT_DIR}/veilhop DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS obrisk obrisk-gl43 obrisk-replay obrisk-verify obrisk-sound-probe RUNTIME DESTINATION ${VEILHOP_PROGRAMS_DIR})
install(FILES ${OBRISK_RUN_DIR}/texture DESTINATION ${VEILHOP_DATA_DIR})
install(DIRECTORY ${OBRISK_RUN_DIR}/audio DESTINATION ${VEILHOP_DATA_DIR})
install(FILES ${VEILHOP_DIST_DIR}/veilhop.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${VEILHOP_DIST_DIR}/org.veilhop.Veilhop.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size ${VEILHOP_ICON_SIZES})
  install(FILES ${VEILHOP_ICON_DIR}/veilhop-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps RENAME veilhop.png)
endforeach()
install(FILES ${VEILHOP_ICON_DIR}/veilhop.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${VEILHOP_BUILT_DIR}/installed/veilhop.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# `ninja uninstall` removes what the last `cmake --install` of this build
# installed, and the folders it made.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -DFOLDERS=${VEILHOP_INSTALL_FOLDERS_FILE}
          -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
  VERBATIM)
