# Run at the start of an install: adds the folders this install is about to
# make (INSTALL_FOLDERS below the prefix, and those above them up to the
# prefix) to the list in INSTALL_FOLDERS_FILE, which the uninstall removes
# again once they are empty. Folders of an earlier install that are still
# there stay on the list.
set(made "")
if(EXISTS "${INSTALL_FOLDERS_FILE}")
  file(STRINGS "${INSTALL_FOLDERS_FILE}" earlier)
  foreach(folder ${earlier})
    if(IS_DIRECTORY "${folder}")
      list(APPEND made "${folder}")
    endif()
  endforeach()
endif()
foreach(folder ${INSTALL_FOLDERS})
  cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
  set(folder "$ENV{DESTDIR}${folder}")
  while(NOT EXISTS "${folder}")
    list(APPEND made "${folder}")
    cmake_path(GET folder PARENT_PATH parent)
    if(parent STREQUAL folder)
      break()
    endif()
    set(folder "${parent}")
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" lines)
file(WRITE "${INSTALL_FOLDERS_FILE}" "${lines}\n")
