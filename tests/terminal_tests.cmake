# The terminal host's tests: its pure parts, and the real binary in a
# pseudo-terminal and in tmux. Included from tests/CMakeLists.txt; nothing
# here when the terminal host is not built.
if(NOT TARGET orvanth-terminal)
  return()
endif()

file(GLOB ORVANTH_TERMINAL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/terminal_*_test.cpp)
add_executable(orvanth-terminal-tests ${ORVANTH_TERMINAL_TEST_SOURCES})
target_link_libraries(orvanth-terminal-tests PRIVATE orvanth-terminal orvanth-headless
                      GTest::gtest_main)
find_package(ZLIB REQUIRED)
target_link_libraries(orvanth-terminal-tests PRIVATE util ZLIB::ZLIB)  # forkpty, kitty pixels
if(TARGET orvanth)
  target_compile_definitions(orvanth-terminal-tests PRIVATE ORVANTH_PROGRAM="$<TARGET_FILE:orvanth>")
  add_dependencies(orvanth-terminal-tests orvanth)
endif()
gtest_discover_tests(orvanth-terminal-tests DISCOVERY_TIMEOUT 60)

# The real orvanth in tmux: start-up text as the headless host's, a flight,
# the farewell, and the terminal given back on every way out.
if(TARGET orvanth)
  add_test(NAME terminal_tmux
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/terminal_tmux_test.sh $<TARGET_FILE:orvanth>
                   $<TARGET_FILE:orvanth-capture>)
  set_tests_properties(terminal_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()

# The real orvanth in xterm under Xvfb, its sixel picture in a screenshot.
add_executable(orvanth-terminal-probe ${CMAKE_CURRENT_LIST_DIR}/terminal_probe.cpp)
target_link_libraries(orvanth-terminal-probe PRIVATE orvanth-headless)
if(TARGET orvanth)
  add_test(NAME terminal_xterm
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/terminal_xterm_test.sh $<TARGET_FILE:orvanth>
                   $<TARGET_FILE:orvanth-terminal-probe>)
  set_tests_properties(terminal_xterm PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90 RUN_SERIAL TRUE)
endif()
