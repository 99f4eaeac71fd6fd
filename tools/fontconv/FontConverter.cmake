# The font converter runs on the build machine. Natively it is an ordinary
# target; when the program is cross-compiled (for the browser) it is built
# with a compiler of the build machine instead. Either way this sets
#   ORVANTH_FONTCONV          the command that runs the converter
#   ORVANTH_FONTCONV_DEPENDS  what a custom command using it depends on
set(ORVANTH_FONTCONV_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ORVANTH_FONTCONV_SOURCES ${ORVANTH_FONTCONV_DIR}/main.cpp ${ORVANTH_FONTCONV_DIR}/Psf1Font.cpp)
set(ORVANTH_FONTCONV_HEADERS ${ORVANTH_FONTCONV_DIR}/Psf1Font.h
                             ${PROJECT_SOURCE_DIR}/src/pc/CodePage437.h)

if(NOT CMAKE_CROSSCOMPILING)
  add_executable(orvanth-fontconv ${ORVANTH_FONTCONV_SOURCES})
  target_include_directories(orvanth-fontconv PRIVATE ${PROJECT_SOURCE_DIR}/src)
  set(ORVANTH_FONTCONV $<TARGET_FILE:orvanth-fontconv>)
  set(ORVANTH_FONTCONV_DEPENDS orvanth-fontconv)
else()
  find_program(ORVANTH_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ORVANTH_HOST_CXX)
    message(FATAL_ERROR "The font converter needs a C++20 compiler for the build machine "
                        "(c++, g++ or clang++ on PATH); set ORVANTH_HOST_CXX to one.")
  endif()
  set(ORVANTH_FONTCONV ${CMAKE_BINARY_DIR}/host-tools/orvanth-fontconv)
  add_custom_command(
    OUTPUT ${ORVANTH_FONTCONV}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host-tools
    COMMAND ${ORVANTH_HOST_CXX} -std=c++20 -O2 -I${PROJECT_SOURCE_DIR}/src
            ${ORVANTH_FONTCONV_SOURCES} -o ${ORVANTH_FONTCONV}
    DEPENDS ${ORVANTH_FONTCONV_SOURCES} ${ORVANTH_FONTCONV_HEADERS}
    COMMENT "Building the font converter for the build machine"
    VERBATIM)
  set(ORVANTH_FONTCONV_DEPENDS ${ORVANTH_FONTCONV})
endif()
