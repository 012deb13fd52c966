# Helpers shared by the folders' CMakeLists.

# lumora_link_studio(target): links the studio's object libraries whole.
function(lumora_link_studio target)
  target_link_libraries(${target} PRIVATE lumora_core lumora_proto)
endfunction()

# lumora_qt_test(NAME name SOURCES ... [LABELS ...] [LIBS ...])
# A QtTest binary over the studio's code, run offscreen.
function(lumora_qt_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LABELS;LIBS" ${ARGN})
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
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LUMORA_TEST_BIN_DIR})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES LABELS "proxy;pure;${T_LABELS}" TIMEOUT 300)
endfunction()
