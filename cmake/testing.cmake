# Test helpers. Natively every GoogleTest case becomes its own CTest test;
# under Wine each test program runs as one CTest test, since every process
# start there costs a fraction of a second.
if(PLUGINS_TESTS)
  if(CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    if(NOT TARGET GTest::gtest_main)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
    # The tests' main under Wine is our own, which ends a program only once
    # its threads have started (tests/common/wine_test_main.cpp).
    add_library(wine_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/common/wine_test_main.cpp)
    target_link_libraries(wine_test_main PUBLIC GTest::gtest)
    set(PLUGINS_TEST_MAIN wine_test_main)
  else()
    find_package(GTest REQUIRED)
    set(PLUGINS_TEST_MAIN GTest::gtest_main)
  endif()
  include(GoogleTest)
endif()

# Under Wine every test program runs on a Wine server and an X display that
# the wine_start test starts and wine_stop stops (cmake/wine_fixture.sh), so
# that the suite runs alone: every test of a directory that makes tests
# through the helpers here (or calls require_wine_fixture) requires them.
if(CMAKE_CROSSCOMPILING AND (PLUGINS_TESTS OR PLUGINS_FUZZ))
  set(PLUGINS_WINE_STATE ${CMAKE_BINARY_DIR}/wine-fixture)
  set(PLUGINS_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)  # the fixture's own (cmake/wine_fixture.sh)
  set(PLUGINS_WINE_FIXTURE bash ${PROJECT_SOURCE_DIR}/cmake/wine_fixture.sh)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PLUGINS_WINE_FIXTURE} run ${PLUGINS_WINE_STATE})
  # The warm-up draws on a canvas with the graphics plug-in, where it is built.
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _add_wine_fixture)
  add_test(NAME wine_stop COMMAND ${PLUGINS_WINE_FIXTURE} stop ${PLUGINS_WINE_STATE})
  set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
endif()

# PLUGINS_OTHER_RUNNER: another build's plughost.exe, which the Wine
# fixture's warm-up and the transcripts run in place of this build's, for a
# build that runs the DLLs' suites without building its own runner.
set(PLUGINS_OTHER_RUNNER "" CACHE FILEPATH "A plughost.exe of another build for the Wine fixture's warm-up and the transcripts")
set(PLUGINS_RUNNER $<TARGET_FILE:plughost>)
if(PLUGINS_OTHER_RUNNER)
  set(PLUGINS_RUNNER ${PLUGINS_OTHER_RUNNER})
endif()
function(_add_wine_fixture)
  set(warm_up)
  set(runner ${PLUGINS_RUNNER})
  if(TARGET VyrGraphicsPlugIn_001 AND TARGET plughost)
    set(warm_up ${runner} $<TARGET_FILE:VyrGraphicsPlugIn_001> call VyrInvertRect --canvas 8x8 0 0 4 4)
  endif()
  add_test(NAME wine_start COMMAND ${PLUGINS_WINE_FIXTURE} start ${PLUGINS_WINE_STATE} ${warm_up})
  set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
endfunction()

# Makes every test of the calling directory, those added after the call
# included, require the Wine fixture in a build that runs under Wine.
function(require_wine_fixture)
  if(NOT DEFINED PLUGINS_WINE_STATE)
    return()
  endif()
  get_property(done DIRECTORY PROPERTY PLUGINS_WINE_FIXTURE_REQUIRED)
  if(NOT done)
    set_property(DIRECTORY PROPERTY PLUGINS_WINE_FIXTURE_REQUIRED ON)
    cmake_language(DEFER CALL _require_wine_fixture_now)
  endif()
endfunction()

function(_require_wine_fixture_now)
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(REMOVE_ITEM tests wine_start wine_stop)
  foreach(test IN LISTS tests)
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine)
    if(test IN_LIST PLUGINS_SUITE)
      set_property(TEST ${test} APPEND PROPERTY LABELS suite)
      set_property(GLOBAL APPEND PROPERTY PLUGINS_SUITE_TESTS ${test})
    endif()
  endforeach()
endfunction()

# PLUGINS_SUITE, in a build under Wine: the part of the suite that the build
# is for, as names of tests and of the programs they run (a name may be
# both). Its tests carry the label suite, and the target suite builds its
# programs and what they need; a name that is neither fails the configure.
set(PLUGINS_SUITE "" CACHE STRING "Tests and programs of the part of the suite this build is for (label and target suite)")
if(PLUGINS_SUITE AND DEFINED PLUGINS_WINE_STATE)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _add_suite_target)
endif()
function(_add_suite_target)
  get_property(tests GLOBAL PROPERTY PLUGINS_SUITE_TESTS)
  add_custom_target(suite)
  foreach(name IN LISTS PLUGINS_SUITE)
    if(TARGET ${name})
      add_dependencies(suite ${name})
    elseif(NOT name IN_LIST tests)
      message(FATAL_ERROR "PLUGINS_SUITE names ${name}, no test or program of this build")
    endif()
  endforeach()
endfunction()

# add_project_test(NAME SOURCES src... [LIBS lib...])
function(add_project_test name)
  require_wine_fixture()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  project_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${PLUGINS_TEST_MAIN})
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# add_plugin_test(NAME SOURCES src... [LIBS lib...]): a test program that
# loads the plug-ins built here, as add_project_test. GELVO_PLUGIN_PATH, and
# VYR_PLUGIN_PATH where the graphics plug-in is built, name their files, and
# they are built before it.
function(add_plugin_test name)
  add_project_test(${name} ${ARGN})
  foreach(pair GelvoPlugIn_001=GELVO_PLUGIN_PATH VyrGraphicsPlugIn_001=VYR_PLUGIN_PATH)
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 plugin)
    list(GET pair 1 macro)
    if(TARGET ${plugin})
      target_compile_definitions(${name} PRIVATE ${macro}="$<TARGET_FILE:${plugin}>")
      add_dependencies(${name} ${plugin})
    endif()
  endforeach()
endfunction()

# add_transcript_tests([PREFIX PREFIX] FILES file.t... [VARS NAME=VALUE...]):
# one test PREFIXNAME for each transcript file NAME.t (NAME may hold dots;
# tests/transcript/run.sh): a shell session whose plughost is the runner
# built here or PLUGINS_OTHER_RUNNER (under Wine in a 32-bit build), with
# each NAME=VALUE in its environment, and PLATFORM native or wine (with the
# Wine fixture's prefix as WINEPREFIX).
function(add_transcript_tests)
  require_wine_fixture()
  cmake_parse_arguments(ARG "" "PREFIX" "FILES;VARS" ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    set(platform wine WINEPREFIX=${PLUGINS_WINE_PREFIX})
  else()
    set(platform native)
  endif()
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(stem ${file} NAME)
    string(REGEX REPLACE "\\.t$" "" stem ${stem})
    get_filename_component(path ${file} ABSOLUTE)
    add_test(NAME ${ARG_PREFIX}${stem}
             COMMAND sh ${PROJECT_SOURCE_DIR}/tests/transcript/run.sh ${path} PLATFORM=${platform} ${ARG_VARS}
                     -- ${CMAKE_CROSSCOMPILING_EMULATOR} ${PLUGINS_RUNNER})
  endforeach()
endfunction()
