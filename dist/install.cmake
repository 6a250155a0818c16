# What `cmake --install` puts in place: the program, its data in the share
# folder the data lookup finds from the program's folder, a menu entry with its
# icon and AppStream metainfo, a systemd user unit for a sign that boots into
# its show and one for the browser console (left disabled), the man page, the
# copyright and changelog, and an example options file and schedule.
install(TARGETS msgshow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${MSGSHOW_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/msgshow)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/msgshow.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/msgshow.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS MSGSHOW_ICON_SIZES)
  install(FILES ${MSGSHOW_ICON_DIR}/${size}x${size}/msgshow.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/org.msgshow.msgshow.metainfo.xml
               ${CMAKE_BINARY_DIR}/dist/org.msgshow.msgshow.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/org.msgshow.msgshow.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The unit and the man page name the installed paths, known only when
# installing (--prefix may differ from the configured prefix). The man page
# and the changelog are compressed as Debian keeps them.
set(MSGSHOW_DIST_DIR ${CMAKE_CURRENT_LIST_DIR})
set(MSGSHOW_DIST_BUILD_DIR ${CMAKE_BINARY_DIR}/dist)
install(CODE "
  set(MSGSHOW_INSTALLED_BINARY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/msgshow\")
  set(MSGSHOW_INSTALLED_DATA \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/msgshow\")
  set(MSGSHOW_INSTALLED_UNIT \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/user/msgshow.service\")
  set(MSGSHOW_INSTALLED_EXAMPLES \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/examples\")
  set(PROJECT_VERSION ${PROJECT_VERSION})
  configure_file(${MSGSHOW_DIST_DIR}/msgshow.service.in ${MSGSHOW_DIST_BUILD_DIR}/msgshow.service @ONLY)
  configure_file(${MSGSHOW_DIST_DIR}/msgshow-console.service.in
                 ${MSGSHOW_DIST_BUILD_DIR}/msgshow-console.service @ONLY)
  configure_file(${MSGSHOW_DIST_DIR}/msgshow-cage@.service.in
                 ${MSGSHOW_DIST_BUILD_DIR}/msgshow-cage@.service @ONLY)
  configure_file(${MSGSHOW_DIST_DIR}/msgshow.1 ${MSGSHOW_DIST_BUILD_DIR}/msgshow.1 @ONLY)
  foreach(page msgshow.1 changelog)
    execute_process(COMMAND ${GZIP_PROGRAM} -9nf -k ${MSGSHOW_DIST_BUILD_DIR}/\${page}
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
")
file(COPY ${CMAKE_CURRENT_LIST_DIR}/changelog DESTINATION ${MSGSHOW_DIST_BUILD_DIR})
install(FILES ${MSGSHOW_DIST_BUILD_DIR}/msgshow.service
              ${MSGSHOW_DIST_BUILD_DIR}/msgshow-console.service DESTINATION lib/systemd/user)
# A sign booting into cage on tty1, not enabled by the installation.
install(FILES ${MSGSHOW_DIST_BUILD_DIR}/msgshow-cage@.service DESTINATION lib/systemd/system)
install(FILES ${MSGSHOW_DIST_BUILD_DIR}/msgshow.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${MSGSHOW_DIST_BUILD_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/examples/options ${CMAKE_CURRENT_LIST_DIR}/examples/schedule.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
