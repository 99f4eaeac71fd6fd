# The window host's tests: its SDL-free parts, and the real binary in a real
# window under Xvfb. Included from tests/CMakeLists.txt; nothing here when
# the window host is not built.
if(NOT TARGET orvanth-window)
  return()
endif()

file(GLOB ORVANTH_WINDOW_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/window_*_test.cpp)
find_package(SDL2 CONFIG REQUIRED)  # for the virtual gamepad
add_executable(orvanth-window-tests ${ORVANTH_WINDOW_TEST_SOURCES})
target_link_libraries(orvanth-window-tests PRIVATE orvanth-window orvanth-capture-lib SDL2::SDL2 GTest::gtest_main)
gtest_discover_tests(orvanth-window-tests DISCOVERY_TIMEOUT 60)

# Headless pictures to compare the window's screenshots with.
add_executable(orvanth-window-probe ${CMAKE_CURRENT_LIST_DIR}/window_probe.cpp)
target_link_libraries(orvanth-window-probe PRIVATE orvanth-headless orvanth-window)

# A polite close request, as a window manager's close button sends it.
find_package(X11)
set(ORVANTH_WINDOW_CLOSE "")
if(X11_FOUND)
  add_executable(orvanth-window-close ${CMAKE_CURRENT_LIST_DIR}/window_close_request.cpp)
  target_link_libraries(orvanth-window-close PRIVATE X11::X11)
  set(ORVANTH_WINDOW_CLOSE $<TARGET_FILE:orvanth-window-close>)
endif()

add_test(NAME window_e2e
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_e2e_test.sh $<TARGET_FILE:orvanth>
                 $<TARGET_FILE:orvanth-window-probe> ${ORVANTH_WINDOW_CLOSE})
set_tests_properties(window_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
add_test(NAME window_no_display
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_e2e_test.sh --no-display
                 $<TARGET_FILE:orvanth>)
set_tests_properties(window_no_display PROPERTIES TIMEOUT 30)

# Key to screen from outside the program, for scripts/measure-window.sh: a key
# injected through XTest, the window watched through XDamage.
if(X11_FOUND AND X11_Xtst_FOUND AND X11_Xdamage_FOUND)
  add_executable(orvanth-key-to-screen ${CMAKE_CURRENT_LIST_DIR}/window_key_to_screen.cpp)
  target_link_libraries(orvanth-key-to-screen PRIVATE X11::X11 X11::Xtst X11::Xdamage)
endif()

add_test(NAME window_full_screen
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_full_screen_test.sh $<TARGET_FILE:orvanth>
                 $<TARGET_FILE:orvanth-window-probe>)
set_tests_properties(window_full_screen PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)

# The manual page describes every option of orvanth --help.
add_test(NAME manual_page COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/manual_page.sh $<TARGET_FILE:orvanth>
                                       ${PROJECT_SOURCE_DIR}/docs/man/orvanth.6)

# The window on 24-, 16- and 15-bit displays, nothing left stale.
add_test(NAME window_depths
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_depths_test.sh $<TARGET_FILE:orvanth>
                 $<TARGET_FILE:orvanth-window-probe>)
set_tests_properties(window_depths PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE)

# The present modes in a real window under Xvfb: what cannot be had there is
# said in one line, and the flight goes on.
add_test(NAME window_present COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_present_test.sh
                                     $<TARGET_FILE:orvanth>)
set_tests_properties(window_present PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE)

# A flight recorded in the window, flown again by the capture tool.
add_test(NAME window_record
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_record_test.sh $<TARGET_FILE:orvanth>
                 $<TARGET_FILE:orvanth-capture> $<TARGET_FILE:orvanth-window-probe>)
set_tests_properties(window_record PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE)
