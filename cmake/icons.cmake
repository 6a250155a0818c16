# The application icon at the usual hicolor sizes, rendered from the hand-drawn
# dist/msgshow.svg by rsvg-convert (Debian's librsvg2-bin) into
# ${MSGSHOW_ICON_DIR}/NxN/msgshow.png; dist/install.cmake installs them.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing: install the librsvg2-bin package "
                      "(scripts/install-deps does)")
endif()
set(MSGSHOW_ICON_SOURCE ${CMAKE_SOURCE_DIR}/dist/msgshow.svg)
set(MSGSHOW_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(MSGSHOW_ICON_SIZES 16 24 32 48 64 128 256)
set(MSGSHOW_ICON_FILES "")
foreach(size IN LISTS MSGSHOW_ICON_SIZES)
  set(icon ${MSGSHOW_ICON_DIR}/${size}x${size}/msgshow.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MSGSHOW_ICON_DIR}/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${MSGSHOW_ICON_SOURCE}
    DEPENDS ${MSGSHOW_ICON_SOURCE}
    VERBATIM)
  list(APPEND MSGSHOW_ICON_FILES ${icon})
endforeach()
add_custom_target(msgshow_icons ALL DEPENDS ${MSGSHOW_ICON_FILES})
