# Helpers shared by the folders' CMakeLists.

# lumora_link_studio(target): links the studio's object libraries whole.
function(lumora_link_studio target)
  target_link_libraries(${target} PRIVATE lumora_core lumora_proto)
endfunction()


# A test whose sources are not all there yet becomes a failing stand-in with a warning
# while people work side by side; under CI it is an error.
function(_lumora_sources_present out)
  set(ok TRUE)
  foreach(src ${ARGN})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src})
      if(DEFINED ENV{CI})
        message(FATAL_ERROR "missing test source ${src}")
      endif()
      message(WARNING "test source ${src} is missing; the test is left out")
      set(ok FALSE)
    endif()
  endforeach()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

# lumora_qt_test(NAME name SOURCES ... [LABELS ...] [LIBS ...])
# A QtTest binary over the studio's code, run offscreen.
function(lumora_qt_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LABELS;LIBS" ${ARGN})
  _lumora_sources_present(present ${T_SOURCES})
  if(NOT present)
    # A stand-in that fails when run, so the rest of the folder's CMake still applies.
    set(T_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_missing.cpp)
    file(WRITE ${T_SOURCES} "#include <cstdio>\nint main() { std::puts(\"test sources missing\"); return 1; }\n")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LUMORA_TEST_BIN_DIR})
  lumora_link_studio(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE Qt5::Test ${T_LIBS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMORA_BIN_DIR=${LUMORA_BIN_DIR};LUMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    LABELS "studio;${T_LABELS}"
    TIMEOUT 300)
endfunction()

# proxy_gtest(NAME name SOURCES ... [LABELS ...] [LIBS ...])
function(proxy_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LABELS;LIBS" ${ARGN})
  _lumora_sources_present(present ${T_SOURCES})
  if(NOT present)
    # A stand-in that fails when run, so the rest of the folder's CMake still applies.
    set(T_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_missing.cpp)
    file(WRITE ${T_SOURCES} "#include <cstdio>\nint main() { std::puts(\"test sources missing\"); return 1; }\n")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LUMORA_TEST_BIN_DIR})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES LABELS "proxy;pure;${T_LABELS}" TIMEOUT 300)
endfunction()
