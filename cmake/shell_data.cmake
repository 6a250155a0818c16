# The title and exit screens (titleshw.tx1) from data/title.txt, and the main
# menu's logo (titlelin.bit), drawn by tools/make_logo.cpp.
add_executable(make_title tools/make_title.cpp services/text/cp437.cpp)
target_include_directories(make_title PRIVATE ${CMAKE_SOURCE_DIR})
add_custom_command(
  OUTPUT ${MSGSHOW_DATA_DIR}/titleshw.tx1
  COMMAND make_title ${CMAKE_SOURCE_DIR}/data/title.txt ${MSGSHOW_DATA_DIR}/titleshw.tx1
  DEPENDS make_title ${CMAKE_SOURCE_DIR}/data/title.txt
  VERBATIM)

add_executable(make_logo tools/make_logo.cpp services/drawing/memory_image.cpp)
target_include_directories(make_logo PRIVATE ${CMAKE_SOURCE_DIR})
add_custom_command(
  OUTPUT ${MSGSHOW_DATA_DIR}/titlelin.bit
  COMMAND make_logo ${MSGSHOW_DATA_DIR}/titlelin.bit
  DEPENDS make_logo
  VERBATIM)

list(APPEND MSGSHOW_DATA_FILES ${MSGSHOW_DATA_DIR}/titleshw.tx1 ${MSGSHOW_DATA_DIR}/titlelin.bit)
