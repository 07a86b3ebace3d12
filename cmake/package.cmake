# The Debian package: `cpack -G DEB` in the build folder makes
# veilhop_1.0.0_amd64.deb from the install rules, installed under /usr.
set(CPACK_PACKAGE_NAME veilhop)
set(CPACK_PACKAGE_VENDOR "the Veilhop developers")
set(CPACK_PACKAGE_CONTACT "the Veilhop developers <developers@veilhop.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling platformer across two planes of one place")
set(CPACK_PACKAGE_DESCRIPTION
  "Veilhop is a small 2D side-scrolling platformer for one player. The level
exists as two planes of the same place: take the ring from its hollow and
shift between the planes, escape the creature that follows you through walls,
and reach the exit at the far end. It needs OpenGL 3.3.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://veilhop.org/)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies from the libraries the programs really link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libgl1-mesa-dri)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_layout.cmake)
include(CPack)
