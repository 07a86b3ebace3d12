# Runs a generator again into a scratch folder and compares what it writes
# with what the build wrote: the same source must give the same bytes.
#   -DGENERATOR="program;arguments" -DARGUMENT=dir|file|icons -DNAMES="a;b" -DBUILT=folder -DSCRATCH=folder
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
if(ARGUMENT STREQUAL "dir")
  execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE result)
elseif(ARGUMENT STREQUAL "icons")
  execute_process(COMMAND ${GENERATOR} --icons ${SCRATCH} RESULT_VARIABLE result)
else()
  list(GET NAMES 0 only)
  execute_process(COMMAND ${GENERATOR} ${SCRATCH}/${only} RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
foreach(name ${NAMES})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BUILT}/${name} ${SCRATCH}/${name}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} differs between two runs of ${GENERATOR}")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
