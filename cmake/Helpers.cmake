# Shared build helpers: one library per subsystem, one test program per library,
# fuzz targets that also build as replay programs without libFuzzer.

# add_listed_subdirectories(<folder> <name>...): adds <folder>/<name> for every
# name; a name without its folder is a configure error, so a misspelled or
# missing subsystem never drops out of the build unnoticed.
function(add_listed_subdirectories folder)
  foreach(name IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${name}/CMakeLists.txt)
      message(FATAL_ERROR "${name} is listed, but ${folder}/${name}/CMakeLists.txt does not exist")
    endif()
    add_subdirectory(${folder}/${name})
  endforeach()
endfunction()

# add_subsystem_test(<name> SOURCES ... LIBS ...)
# One GoogleTest program per subsystem; every test runs offscreen.
function(add_subsystem_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# add_desktop_test(<name> SOURCES ... LIBS ...)
# A test program whose tests need a window manager: it runs its own desktop session
# (tests/support/DesktopSession.h) and skips those tests where none can start.
function(add_desktop_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_desktop_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # One desktop per program, not per test: the program runs as one CTest test.
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS desktop)
endfunction()

# add_fuzz_target(<name> SOURCES ... LIBS ... CORPUS <dir>)
# With FUZZ on, a libFuzzer program; otherwise a replay program over the corpus
# folder, registered as a test so the target keeps compiling and passing.
function(add_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY FUZZ_TARGETS ${name})
  set_property(GLOBAL APPEND PROPERTY FUZZ_CORPORA "${name}=${ARG_CORPUS}")
  if(NOT FUZZ AND WITH_TESTS)
    add_test(NAME ${name}.replay COMMAND ${name} ${ARG_CORPUS})
  endif()
endfunction()

# add_program(<name> SOURCES ... LIBS ...): a program of the portable folder.
function(add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROGRAM_DIR})
endfunction()
