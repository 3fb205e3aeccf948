# Settings every Velvix target shares: where it includes from and the warning set.
set(VELVIX_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")

set(VELVIX_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined")
if(VELVIX_SANITIZE)
  add_compile_options(-fsanitize=${VELVIX_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VELVIX_SANITIZE})
endif()

# Includes are written from the source root ("core/mapping.h"). A target compiles its own sources
# from there (PRIVATE), and a library gives the root to what links it (INTERFACE), so that its
# link is all a consumer needs to include its headers. Which headers a target includes is said by
# its links alone: tools/check-deps holds every target to them.
function(velvix_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  target_include_directories(${target} PRIVATE "${VELVIX_SOURCE_ROOT}")
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    target_include_directories(${target} INTERFACE "${VELVIX_SOURCE_ROOT}")
  endif()
endfunction()

# A library of headers only: velvix_header_library(<name> a.h b.h).
function(velvix_header_library name)
  add_library(${name} INTERFACE ${ARGN})
  target_include_directories(${name} INTERFACE "${VELVIX_SOURCE_ROOT}")
endfunction()

# Registers a test executable's tests with CTest under every one of the labels. The discovery
# script flattens a list-valued property, keeping only its first item, so each label goes in as
# a LABELS property of its own, which CTest adds up.
function(velvix_discover_tests name labels)
  set(properties "")
  foreach(label IN LISTS labels)
    list(APPEND properties LABELS ${label})
  endforeach()
  # Parameterised tests are named by their index or name generator, never by bytes of their value.
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES ${properties} ${ARGN} DISCOVERY_TIMEOUT 60)
endfunction()

# A GoogleTest executable whose tests CTest lists under the given labels:
#   velvix_test(<name> LABELS platform integration SOURCES a_test.cpp b_test.cpp)
# Its main (like velvix_qt_test's) gives the process a scratch home first: no test reads or
# writes the user's HOME or XDG_CONFIG_HOME (tests/support/scratch_home.h).
function(velvix_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;SOURCES")
  add_executable(${name} ${arg_SOURCES})
  velvix_defaults(${name})
  target_link_libraries(${name} PRIVATE GTest::gmock velvix_test_main)
  velvix_discover_tests(${name} "${arg_LABELS}")
endfunction()

# A test executable with real widgets: velvix_qt_test(<name> LABELS ... SOURCES ...).
function(velvix_qt_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;SOURCES")
  add_executable(${name} ${arg_SOURCES})
  velvix_defaults(${name})
  target_link_libraries(${name} PRIVATE velvix_qt_test_main GTest::gmock)
  velvix_discover_tests(${name} "${arg_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
