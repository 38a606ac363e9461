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
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
endif()

# add_project_test(NAME SOURCES src... [LIBS lib...])
function(add_project_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  project_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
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

# add_runner_case(NAME STATUS PATTERN ARG...): plughost run with ARG... (the
# plug-in first), its exit status and its whole output, every line joined
# with "|", matched against the grep -E PATTERN (tests/runner/expect.sh).
function(add_runner_case name status pattern)
  add_test(NAME ${name}
           COMMAND sh ${PROJECT_SOURCE_DIR}/tests/runner/expect.sh ${status} "${pattern}"
                   ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:plughost> ${ARGN})
endfunction()
