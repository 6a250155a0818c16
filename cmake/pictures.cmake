# The step pictures of the show set-up, drawn from the descriptions in
# data/pictures/ (NAME.txt gives NAME.bit) and checked against the picture lists.
file(GLOB MSGSHOW_PICTURE_DESCRIPTIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/pictures/*.txt)
add_executable(make_pictures tools/make_pictures.cpp services/text/cp437.cpp services/drawing/memory_image.cpp
  ${MSGSHOW_GENERATED_DIR}/cp437_glyphs.cpp)
target_include_directories(make_pictures PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(make_pictures msgshow_glyphs)
set(MSGSHOW_PICTURE_FILES "")
foreach(description IN LISTS MSGSHOW_PICTURE_DESCRIPTIONS)
  get_filename_component(stem ${description} NAME_WE)
  list(APPEND MSGSHOW_PICTURE_FILES ${MSGSHOW_DATA_DIR}/${stem}.bit)
endforeach()
add_custom_command(
  OUTPUT ${MSGSHOW_PICTURE_FILES}
  COMMAND make_pictures ${CMAKE_SOURCE_DIR}/data/pictures ${MSGSHOW_DATA_DIR}
  DEPENDS make_pictures ${MSGSHOW_PICTURE_DESCRIPTIONS}
  VERBATIM)
list(APPEND MSGSHOW_DATA_FILES ${MSGSHOW_PICTURE_FILES})
