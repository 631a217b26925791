# Precompiles the headers most sources read: the common set for every C++
# target that uses Qt, and the test framework with it for targets that link
# GoogleTest. Saves most of the time spent parsing Qt and gtest headers.
#
# Each set is compiled once for libraries (-fPIC) and once for programs
# (-fPIE), the two settings g++ tells apart, in a small target of its own;
# every other target reuses those. Macros a target defines for itself do not
# touch these headers, so one compiled header serves them all.

include(${CMAKE_CURRENT_LIST_DIR}/TargetsBelow.cmake)

# kelvo_precompiled_owner(NAME HEADER PIE LIBRARIES...): an object library
# that compiles HEADER and nothing else.
function(kelvo_precompiled_owner name header pie)
  set(source ${CMAKE_BINARY_DIR}/precompiled/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Compiles the precompiled header only.\n")
  endif()
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${header})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  if(pie)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE -fPIE)
  endif()
endfunction()

function(kelvo_precompile_all)
  kelvo_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(common ${CMAKE_SOURCE_DIR}/cmake/precompiled.h)
  set(tests ${CMAKE_SOURCE_DIR}/cmake/precompiled_tests.h)
  kelvo_precompiled_owner(kelvo_pch_library ${common} OFF Qt6::Widgets)
  kelvo_precompiled_owner(kelvo_pch_program ${common} ON Qt6::Widgets)
  kelvo_precompiled_owner(kelvo_pch_test_library ${tests} OFF Qt6::Widgets GTest::gtest)
  kelvo_precompiled_owner(kelvo_pch_test_program ${tests} ON Qt6::Widgets GTest::gtest)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(kind program)
    elseif(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
      set(kind library)
    else()
      continue()
    endif()
    # The common set reads QtWidgets: a target that links only QtCore (or
    # no Qt) compiles without it.
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links MATCHES "Qt6::Widgets")
      continue()
    endif()
    if(links MATCHES "GTest::")
      target_precompile_headers(${target} REUSE_FROM kelvo_pch_test_${kind})
    else()
      target_precompile_headers(${target} REUSE_FROM kelvo_pch_${kind})
    endif()
  endforeach()
endfunction()
