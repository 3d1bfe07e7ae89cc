# Installation with desktop integration, and the Debian package made from it
# by "cpack -G DEB": the program, its desktop entry, its icon in the hicolor
# theme, the file types it opens, its AppStream metainfo, its manual page,
# and its copyright file and changelog in the forms Debian reads.
include(GNUInstallDirs)

set(VANTREL_APP_ID org.vantrel.WindowDesigner)
set(VANTREL_DATA ${PROJECT_SOURCE_DIR}/data)

install(TARGETS vantrel-designer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Read, never run: Debian keeps shared libraries without the execute bit.
install(TARGETS vantrel-designer-windows LIBRARY DESTINATION ${VANTREL_PRIVATE_LIBDIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${VANTREL_DATA}/${VANTREL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VANTREL_DATA}/${VANTREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VANTREL_DATA}/${VANTREL_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME ${VANTREL_APP_ID}.xml)
install(DIRECTORY ${VANTREL_DATA}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages are installed compressed, as Debian keeps them; -n leaves the
# time out, so that the same page always gives the same bytes.
set(VANTREL_MANPAGE ${CMAKE_CURRENT_BINARY_DIR}/vantrel-designer.1.gz)
add_custom_command(OUTPUT ${VANTREL_MANPAGE}
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${VANTREL_DATA}/vantrel-designer.1 ${VANTREL_MANPAGE}
  DEPENDS ${VANTREL_DATA}/vantrel-designer.1
  VERBATIM)
add_custom_target(vantrel-manpage DEPENDS ${VANTREL_MANPAGE})
# Whatever builds the program builds its page too, so any build folder that
# holds the program can be installed.
add_dependencies(vantrel-designer vantrel-manpage)
install(FILES ${VANTREL_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence in Debian's machine-readable copyright format, and the
# changelog compressed as Debian keeps it; a package whose version has no
# Debian revision is native, and its changelog is changelog.gz.
set(VANTREL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vantrel-designer)
set(VANTREL_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${VANTREL_CHANGELOG}
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${VANTREL_DATA}/changelog ${VANTREL_CHANGELOG}
  DEPENDS ${VANTREL_DATA}/changelog
  VERBATIM)
add_custom_target(vantrel-changelog DEPENDS ${VANTREL_CHANGELOG})
add_dependencies(vantrel-designer vantrel-changelog)
install(FILES ${VANTREL_DATA}/copyright ${VANTREL_CHANGELOG} DESTINATION ${VANTREL_DOCDIR})

install(CODE "set(VANTREL_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/RefreshDesktopCaches.cmake)

# cpack and "make install" take the program as it was built, and build
# nothing first: packaging a build of every test and benchmark would cost
# minutes for one program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel-designer)
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_CONTACT "The Vantrel developers <developers@vantrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lay out dialog windows and export them as Interface.xml")
# Debian shows the description as it stands: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Vantrel Window Designer lays out a dialog window for a script by hand:
labels, text boxes, check boxes, option buttons and buttons on a design
surface, moved and resized with sizing handles that snap to a dot grid. It
exports the layout as Interface.xml, the window description the script host
reads, and opens dialog description files (.dlg).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The package's dependencies are the libraries the program links, as
# dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
