# Installs Veilhop like a game: the launcher `veilhop` in bin, the programs in
# a private folder, `texture` and audio/ in share/veilhop, and the desktop
# entry, icons, metainfo and man page in their standard places.
include(GNUInstallDirs)

set(VEILHOP_PROGRAMS_DIR ${CMAKE_INSTALL_LIBEXECDIR}/veilhop)
set(VEILHOP_DATA_DIR ${CMAKE_INSTALL_DATADIR}/veilhop)
set(VEILHOP_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/veilhop)
set(VEILHOP_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(VEILHOP_BUILT_DIR ${CMAKE_BINARY_DIR}/dist)

# The launcher finds everything relative to its own folder, so the same
# script works under any prefix it is installed to.
file(RELATIVE_PATH PREFIX_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX})
file(RELATIVE_PATH DATA_FROM_PREFIX ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_DATADIR}/veilhop)
file(RELATIVE_PATH PROGRAMS_FROM_PREFIX ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/veilhop)
if(PREFIX_FROM_BINDIR STREQUAL "")
  set(PREFIX_FROM_BINDIR .)
endif()
configure_file(${VEILHOP_DIST_DIR}/veilhop.in ${VEILHOP_BUILT_DIR}/veilhop @ONLY)
configure_file(${VEILHOP_DIST_DIR}/veilhop.6 ${VEILHOP_BUILT_DIR}/veilhop.6 @ONLY)

# The icon in the hicolor sizes, painted by the atlas generator.
set(VEILHOP_ICON_SIZES 32 64 128 256)
set(VEILHOP_ICON_DIR ${VEILHOP_BUILT_DIR}/icons)
set(VEILHOP_ICON_NAMES ${VEILHOP_ICON_SIZES})
list(TRANSFORM VEILHOP_ICON_NAMES PREPEND veilhop-)
list(TRANSFORM VEILHOP_ICON_NAMES APPEND .png)
set(VEILHOP_ICONS ${VEILHOP_ICON_NAMES})
list(TRANSFORM VEILHOP_ICONS PREPEND ${VEILHOP_ICON_DIR}/)
add_custom_command(
  OUTPUT ${VEILHOP_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VEILHOP_ICON_DIR}
  COMMAND veilhop-atlas --icons ${VEILHOP_ICON_DIR}
  DEPENDS veilhop-atlas
  COMMENT "Painting the icons")
add_custom_target(veilhop_icons ALL DEPENDS ${VEILHOP_ICONS})

# Debian wants man pages and changelogs compressed, and a copyright file
# with the licence in its own format.
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${VEILHOP_BUILT_DIR}/veilhop.6.gz ${VEILHOP_BUILT_DIR}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${VEILHOP_BUILT_DIR}/veilhop.6 > ${VEILHOP_BUILT_DIR}/veilhop.6.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${VEILHOP_DIST_DIR}/changelog > ${VEILHOP_BUILT_DIR}/changelog.gz
  DEPENDS ${VEILHOP_BUILT_DIR}/veilhop.6 ${VEILHOP_DIST_DIR}/changelog
  COMMENT "Compressing the man page and the changelog")
add_custom_target(veilhop_docs ALL DEPENDS ${VEILHOP_BUILT_DIR}/veilhop.6.gz ${VEILHOP_BUILT_DIR}/changelog.gz)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE LICENSE_TEXT)
string(REGEX REPLACE "^Copyright[^\n]*\n\n" "" LICENSE_TEXT "${LICENSE_TEXT}")
string(STRIP "${LICENSE_TEXT}" LICENSE_TEXT)
string(REGEX REPLACE "\n\n" "\n.\n" LICENSE_TEXT "${LICENSE_TEXT}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" LICENSE_TEXT "${LICENSE_TEXT}")
configure_file(${VEILHOP_DIST_DIR}/copyright.in ${VEILHOP_BUILT_DIR}/copyright @ONLY)

install(PROGRAMS ${VEILHOP_BUILT_DIR}/veilhop DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS obrisk obrisk-gl43 obrisk-replay RUNTIME DESTINATION ${VEILHOP_PROGRAMS_DIR})
install(FILES ${OBRISK_RUN_DIR}/texture DESTINATION ${VEILHOP_DATA_DIR})
install(DIRECTORY ${OBRISK_RUN_DIR}/audio DESTINATION ${VEILHOP_DATA_DIR})
install(FILES ${VEILHOP_DIST_DIR}/veilhop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VEILHOP_DIST_DIR}/org.veilhop.Veilhop.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${VEILHOP_ICON_SIZES})
  install(FILES ${VEILHOP_ICON_DIR}/veilhop-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME veilhop.png)
endforeach()
install(FILES ${VEILHOP_BUILT_DIR}/veilhop.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VEILHOP_BUILT_DIR}/copyright ${VEILHOP_BUILT_DIR}/changelog.gz DESTINATION ${VEILHOP_DOC_DIR})
