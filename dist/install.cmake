# What `cmake --install` puts in place: the program, its data in the share
# folder the data lookup finds from the program's folder, a menu entry, a
# systemd user unit for a sign that boots into its show, and the man page.
install(TARGETS msgshow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${MSGSHOW_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/msgshow)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/msgshow.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The unit and the man page name the installed paths, known only when
# installing (--prefix may differ from the configured prefix).
set(MSGSHOW_DIST_DIR ${CMAKE_CURRENT_LIST_DIR})
install(CODE "
  set(MSGSHOW_INSTALLED_BINARY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/msgshow\")
  set(MSGSHOW_INSTALLED_DATA \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/msgshow\")
  set(PROJECT_VERSION ${PROJECT_VERSION})
  configure_file(${MSGSHOW_DIST_DIR}/msgshow.service.in ${CMAKE_BINARY_DIR}/dist/msgshow.service @ONLY)
  configure_file(${MSGSHOW_DIST_DIR}/msgshow.1 ${CMAKE_BINARY_DIR}/dist/msgshow.1 @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/dist/msgshow.service DESTINATION lib/systemd/user)
install(FILES ${CMAKE_BINARY_DIR}/dist/msgshow.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
