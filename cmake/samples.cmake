# The sample messages (samples/NAME.M32) from their descriptions in
# data/samples/NAME.txt, written by tools/make_samples.cpp with the program's
# own message codec.
file(GLOB MSGSHOW_SAMPLE_DESCRIPTIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/samples/*.txt)
set(MSGSHOW_SAMPLE_DIR ${MSGSHOW_DATA_DIR}/samples)
set(MSGSHOW_SAMPLE_FILES "")
foreach(description IN LISTS MSGSHOW_SAMPLE_DESCRIPTIONS)
  get_filename_component(name ${description} NAME_WE)
  string(TOUPPER ${name} name)
  list(APPEND MSGSHOW_SAMPLE_FILES ${MSGSHOW_SAMPLE_DIR}/${name}.M32)
endforeach()

add_executable(make_samples tools/make_samples.cpp)
target_link_libraries(make_samples PRIVATE msgshow_core)
add_custom_command(
  OUTPUT ${MSGSHOW_SAMPLE_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MSGSHOW_SAMPLE_DIR}
  COMMAND make_samples ${MSGSHOW_SAMPLE_DIR} ${MSGSHOW_SAMPLE_DESCRIPTIONS}
  DEPENDS make_samples ${MSGSHOW_SAMPLE_DESCRIPTIONS}
  VERBATIM)
list(APPEND MSGSHOW_DATA_FILES ${MSGSHOW_SAMPLE_FILES})
