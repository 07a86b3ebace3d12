# Writes MAN_PAGE_OUT from MAN_PAGE_IN with the places of an install under
# CMAKE_INSTALL_PREFIX. The build includes it for the page in its folder;
# the install runs it again, since `cmake --install --prefix` may name
# another prefix than the build's.
foreach(place BINDIR DATA_DIR PROGRAMS_DIR)
  cmake_path(ABSOLUTE_PATH MAN_PAGE_${place} BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
    OUTPUT_VARIABLE FULL_${place})
endforeach()
configure_file("${MAN_PAGE_IN}" "${MAN_PAGE_OUT}" @ONLY)
