# Tests of the installed game, its launcher, its Debian package and the
# uninstall; the install tests share the build folder's install manifest,
# hence the lock.
foreach(check installed_game launcher_options package uninstall)
  add_test(NAME install.${check}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/with_xvfb.sh 1920x1080
            bash ${CMAKE_CURRENT_SOURCE_DIR}/${check}_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR})
  set_tests_properties(install.${check} PROPERTIES LABELS "program;install" TIMEOUT 300 RESOURCE_LOCK xvfb)
endforeach()
# The package test builds the whole game again, with dpkg-buildpackage.
set_tests_properties(install.package PROPERTIES TIMEOUT 900)
add_test(NAME install.desktop_files
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop_files_test.sh ${CMAKE_SOURCE_DIR}/dist ${CMAKE_BINARY_DIR}/dist)
set_tests_properties(install.desktop_files PROPERTIES LABELS install)
