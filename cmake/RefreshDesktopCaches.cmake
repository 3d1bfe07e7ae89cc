# Run by "cmake --install" after the files are in place. An install straight
# into its prefix refreshes the desktop's file-type and application caches
# there, so that the file manager offers the designer for .dlg and .vwd files
# at once. A staged install (DESTDIR, which the Debian package uses too) leaves
# that to the system it is unpacked on, whose packaging triggers do it.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

set(dataDir "${CMAKE_INSTALL_PREFIX}/${VANTREL_INSTALL_DATADIR}")

find_program(VANTREL_UPDATE_MIME_DATABASE update-mime-database)
if(VANTREL_UPDATE_MIME_DATABASE)
  message(STATUS "Refreshing the file types in ${dataDir}/mime")
  execute_process(COMMAND "${VANTREL_UPDATE_MIME_DATABASE}" "${dataDir}/mime")
endif()

find_program(VANTREL_UPDATE_DESKTOP_DATABASE update-desktop-database)
if(VANTREL_UPDATE_DESKTOP_DATABASE)
  message(STATUS "Refreshing the applications' file types in ${dataDir}/applications")
  execute_process(COMMAND "${VANTREL_UPDATE_DESKTOP_DATABASE}" -q "${dataDir}/applications")
endif()

# An icon cache that no longer lists every icon hides the new ones.
find_program(VANTREL_GTK_UPDATE_ICON_CACHE gtk-update-icon-cache)
if(VANTREL_GTK_UPDATE_ICON_CACHE AND EXISTS "${dataDir}/icons/hicolor/icon-theme.cache")
  execute_process(COMMAND "${VANTREL_GTK_UPDATE_ICON_CACHE}" -q -t -f "${dataDir}/icons/hicolor")
endif()
