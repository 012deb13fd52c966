# Helpers shared by the folders' CMakeLists.

# What CTest allows one test binary: only a hang should reach it, and a machine
# busy with other builds and suites stretches the slowest binaries past minutes.
set(LUMORA_TEST_TIMEOUT 1200)

# lumora_layer_includes(target folder): the include root that shows `folder` and
# nothing else. A folder's headers are reached as "folder/x.h" only through this
# root, so a target sees the folders of itself and of what it links; an include of
# a folder above fails to compile.
function(lumora_layer_includes target folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# lumora_layer(folder [LINKS target ...]): the folder's sources as the static
# library lumora_<folder>, linking the layers below it.
function(lumora_layer folder)
  cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(lumora_${folder} STATIC ${sources})
  # A file the glob finds anew (a pull, a checkout) is scanned for moc too: the scan
  # otherwise runs again only when a file it already knows changes, so a new list
  # of files takes away the scan's mark of being done.
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/lumora_${folder}_sources.txt)
  string(REPLACE ";" "\n" listed "${sources}")
  set(listedBefore "")
  if(EXISTS ${listing})
    file(READ ${listing} listedBefore)
  endif()
  if(NOT listedBefore STREQUAL "${listed}\n")
    file(WRITE ${listing} "${listed}\n")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/lumora_${folder}_autogen/timestamp)
  endif()
  lumora_layer_includes(lumora_${folder} ${folder})
  target_link_libraries(lumora_${folder} PUBLIC ${L_LINKS})
  set_property(GLOBAL APPEND PROPERTY LUMORA_LAYERS lumora_${folder})
endfunction()

# lumora_link_studio(target [layer ...]): links the named layers (folder names),
# or the whole studio when none is named.
function(lumora_link_studio target)
  set(layers ${ARGN})
  if(NOT layers)
    set(layers app)
  endif()
  foreach(layer ${layers})
    target_link_libraries(${target} PRIVATE lumora_${layer})
  endforeach()
endfunction()


# A test whose sources are not all there yet becomes a failing stand-in with a warning
# while people work side by side; under CI it is an error.
function(_lumora_test_executable name)
  set(sources ${ARGN})
  foreach(src ${ARGN})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src})
      if(DEFINED ENV{CI})
        message(FATAL_ERROR "missing test source ${src}")
      endif()
      message(WARNING "test source ${src} is missing; the test fails until it exists")
      set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_missing.cpp)
      file(WRITE ${sources} "#include <cstdio>\nint main() { std::puts(\"test sources missing\"); return 1; }\n")
      break()
    endif()
  endforeach()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LUMORA_TEST_BIN_DIR})
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# lumora_qt_test(NAME name SOURCES ... [LAYERS folder ...] [LABELS ...] [LIBS ...])
# A QtTest binary over the studio's code, run offscreen. It links the layers it
# tests (folder names: base, widgets, editor, ...), or the whole studio when none is named.
function(lumora_qt_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LAYERS;LABELS;LIBS" ${ARGN})
  _lumora_test_executable(${T_NAME} ${T_SOURCES})
  lumora_link_studio(${T_NAME} ${T_LAYERS})
  target_link_libraries(${T_NAME} PRIVATE lumora_tests Qt5::Test ${T_LIBS})
  set_tests_properties(${T_NAME} PROPERTIES
    # QtTest's own watchdog ends a test function after five minutes unless told otherwise.
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMORA_BIN_DIR=${LUMORA_BIN_DIR};LUMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR};QTEST_FUNCTION_TIMEOUT=${LUMORA_TEST_TIMEOUT}000"
    LABELS "studio;${T_LABELS}"
    TIMEOUT ${LUMORA_TEST_TIMEOUT})
endfunction()

# proxy_gtest(NAME name SOURCES ... [LABELS ...] [LIBS ...])
function(proxy_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LABELS;LIBS" ${ARGN})
  _lumora_test_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  set_tests_properties(${T_NAME} PROPERTIES LABELS "proxy;pure;${T_LABELS}" TIMEOUT ${LUMORA_TEST_TIMEOUT})
endfunction()

# lumora_add_areas(): adds each subfolder with a CMakeLists.txt; without the studio only proxy's.
macro(lumora_add_areas)
  file(GLOB _areas LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _areas)
  foreach(area ${_areas})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt)
      if(LUMORA_BUILD_STUDIO OR area STREQUAL "proxy")
        add_subdirectory(${area})
      endif()
    endif()
  endforeach()
endmacro()
