# The four stroke fonts (arial.F32, archi.F32, roman.F32, feltpen.F32), drawn by
# tools/make_fonts.cpp from the Hershey fonts of Debian's hershey-fonts-data.
set(MSGSHOW_HERSHEY_DIR /usr/share/hershey-fonts)
set(MSGSHOW_HERSHEY_SOURCES "")
foreach(face futural timesr scripts)
  set(source ${MSGSHOW_HERSHEY_DIR}/${face}.jhf)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: install the hershey-fonts-data package "
                        "(scripts/install-deps does)")
  endif()
  list(APPEND MSGSHOW_HERSHEY_SOURCES ${source})
endforeach()

add_executable(make_fonts tools/make_fonts.cpp tools/font_compose.cpp tools/font_hershey.cpp
                          tools/font_shape.cpp tools/font_table.cpp services/text/cp437.cpp
                          services/drawing/memory_image.cpp)
target_include_directories(make_fonts PRIVATE ${CMAKE_SOURCE_DIR})

set(MSGSHOW_FONT_FILES "")
foreach(font arial archi roman feltpen)
  list(APPEND MSGSHOW_FONT_FILES ${MSGSHOW_DATA_DIR}/${font}.F32)
endforeach()
add_custom_command(
  OUTPUT ${MSGSHOW_FONT_FILES}
  COMMAND make_fonts ${MSGSHOW_HERSHEY_DIR} ${MSGSHOW_DATA_DIR}
  DEPENDS make_fonts ${MSGSHOW_HERSHEY_SOURCES}
  VERBATIM)
list(APPEND MSGSHOW_DATA_FILES ${MSGSHOW_FONT_FILES})

# A picture of every glyph of the four fonts, for looking at them:
# cmake --build build --target font_sheet && build/font_sheet build/data sheet.ppm
add_executable(font_sheet EXCLUDE_FROM_ALL tools/font_sheet.cpp)
target_link_libraries(font_sheet PRIVATE msgshow_sdl)  # its frame converter
add_dependencies(font_sheet msgshow_data)
