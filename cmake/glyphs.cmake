# The 8x16 code page 437 glyphs, embedded from Debian's console-data font.
set(MSGSHOW_CONSOLE_FONT /usr/share/consolefonts/default8x16.psf.gz)
if(NOT EXISTS ${MSGSHOW_CONSOLE_FONT})
  message(FATAL_ERROR "${MSGSHOW_CONSOLE_FONT} is missing: install the console-data package")
endif()
find_program(GZIP_PROGRAM gzip REQUIRED)
add_executable(psf_glyphs tools/psf_glyphs.cpp services/text/cp437.cpp)
target_include_directories(psf_glyphs PRIVATE ${CMAKE_SOURCE_DIR})
add_custom_command(
  OUTPUT ${MSGSHOW_GENERATED_DIR}/default8x16.psf
  COMMAND ${GZIP_PROGRAM} -dc ${MSGSHOW_CONSOLE_FONT} > ${MSGSHOW_GENERATED_DIR}/default8x16.psf
  DEPENDS ${MSGSHOW_CONSOLE_FONT}
  VERBATIM)
add_custom_command(
  OUTPUT ${MSGSHOW_GENERATED_DIR}/cp437_glyphs.cpp
  COMMAND psf_glyphs ${MSGSHOW_GENERATED_DIR}/default8x16.psf ${MSGSHOW_GENERATED_DIR}/cp437_glyphs.cpp
  DEPENDS psf_glyphs ${MSGSHOW_GENERATED_DIR}/default8x16.psf
  VERBATIM)
# One target writes the file; every target that compiles it depends on this one
# (add_dependencies on msgshow_glyphs), so a parallel build never runs the
# command twice at once.
add_custom_target(msgshow_glyphs DEPENDS ${MSGSHOW_GENERATED_DIR}/cp437_glyphs.cpp)
list(APPEND MSGSHOW_GENERATED_SOURCES ${MSGSHOW_GENERATED_DIR}/cp437_glyphs.cpp)
