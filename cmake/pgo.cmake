# Profile-guided optimisation of the programs. With OBRISK_PGO on, the build
# first makes a training build of this same tree in OBRISK_PGO_DIR/train,
# instrumented, runs obrisk-pgo-train there on every recorded run of
# tests/data/runs (the real program sequence through the run driver and the
# null platform: no window, no sound card), and then compiles the core,
# the profile objects and the programs with the profile it wrote. A changed
# run or source means a new training (the profile's stamp depends on them).
# The ordinary build, and every build for development, leaves it off.
#
# Included at the end of the top CMakeLists.txt, once the targets exist.
option(OBRISK_PGO "Build the programs with a profile trained on the recorded runs (GCC)" OFF)
set(OBRISK_PGO_DIR "${CMAKE_BINARY_DIR}/pgo" CACHE PATH "Where the training build and its profile go")
# Set by the training build itself: where the instrumented programs write.
set(OBRISK_PGO_TRAINING "" CACHE PATH "Internal: build instrumented, writing the profile here")
mark_as_advanced(OBRISK_PGO_TRAINING)

set(OBRISK_PGO_TARGETS obrisk_core obrisk_gl33_profile obrisk_gl43_profile obrisk obrisk-gl43)

if(OBRISK_PGO_TRAINING)
  # Object names in the profile are kept relative to the build folder, so
  # that the build using it, in another folder, finds them.
  foreach(target ${OBRISK_PGO_TARGETS})
    target_compile_options(${target} PRIVATE -fprofile-generate=${OBRISK_PGO_TRAINING}
      -fprofile-prefix-path=${CMAKE_BINARY_DIR} -fprofile-update=single)
  endforeach()
  add_executable(obrisk-pgo-train EXCLUDE_FROM_ALL bench/pgo_train.cpp)
  target_link_libraries(obrisk-pgo-train PRIVATE obrisk_gl33_profile obrisk_null_platform obrisk_run_driver)
  target_link_options(obrisk-pgo-train PRIVATE -fprofile-generate)
elseif(OBRISK_PGO)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "OBRISK_PGO needs GCC (its profile files)")
  endif()
  set(train_dir ${OBRISK_PGO_DIR}/train)
  set(profile_dir ${OBRISK_PGO_DIR}/profile)
  set(stamp ${OBRISK_PGO_DIR}/profile.stamp)
  file(GLOB pgo_runs ${CMAKE_SOURCE_DIR}/tests/data/runs/*.run)
  file(GLOB_RECURSE pgo_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h
    ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.h
    ${CMAKE_SOURCE_DIR}/render/*.cpp ${CMAKE_SOURCE_DIR}/render/*.h ${CMAKE_SOURCE_DIR}/audio/*.cpp
    ${CMAKE_SOURCE_DIR}/audio/*.h ${CMAKE_SOURCE_DIR}/world/*.cpp ${CMAKE_SOURCE_DIR}/world/*.h
    ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${profile_dir}
    COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${train_dir} -G ${CMAKE_GENERATOR}
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS} -DBUILD_TESTING=OFF -DOBRISK_BENCH=OFF -DOBRISK_PGO=OFF
      -DOBRISK_PGO_TRAINING=${profile_dir}
    COMMAND ${CMAKE_COMMAND} --build ${train_dir} --target obrisk-pgo-train
    COMMAND ${CMAKE_COMMAND} -E chdir ${train_dir} ${train_dir}/obrisk-pgo-train ${pgo_runs}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${pgo_runs} ${pgo_sources} ${CMAKE_SOURCE_DIR}/bench/pgo_train.cpp
    COMMENT "Training the profile on the recorded runs"
    VERBATIM)
  add_custom_target(pgo-profile DEPENDS ${stamp})
  foreach(target ${OBRISK_PGO_TARGETS})
    add_dependencies(${target} pgo-profile)
    # -fprofile-partial-training keeps what the runs never reach optimised
    # for speed as before, instead of for size.
    target_compile_options(${target} PRIVATE -fprofile-use=${profile_dir} -fprofile-prefix-path=${CMAKE_BINARY_DIR}
      -fprofile-partial-training -Wno-missing-profile)
    get_target_property(sources ${target} SOURCES)
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${stamp})
  endforeach()
endif()
