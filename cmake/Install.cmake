# What `cmake --install` puts where, and the build steps that make the installed extras: the
# manual page (from the game's option table) and the icons (from the game's own drawing).
include(GNUInstallDirs)

# Debian keeps games in /usr/games, compresses manual pages and wants a changelog beside the
# package's other documents; scripts/package.sh turns this on.
option(DRAVENNA_DEBIAN_LAYOUT "Install the way a Debian package lays out a game" OFF)
if(DRAVENNA_DEBIAN_LAYOUT)
  set(CMAKE_INSTALL_BINDIR games)
endif()

set(DRAVENNA_APP_ID "com.dravenna.game" CACHE STRING "Desktop and AppStream id of the game")
set(DRAVENNA_HOMEPAGE "https://dravenna.com" CACHE STRING "Web site named in the AppStream metadata; it serves the screenshot")
set(DRAVENNA_MAINTAINER "Dravenna Studio <games@dravenna.com>" CACHE STRING "Maintainer named in the Debian package")
set(DRAVENNA_RELEASE_DATE "2026-12-25")  # date of the release PROJECT_VERSION names
set(DRAVENNA_GENERATED ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${DRAVENNA_GENERATED}/icons)

add_executable(make_manual_page tools/make_manual_page.cpp)
target_link_libraries(make_manual_page PRIVATE dravenna_app)
add_custom_command(OUTPUT ${DRAVENNA_GENERATED}/dravenna.6
  COMMAND make_manual_page ${DRAVENNA_RELEASE_DATE} ${DRAVENNA_GENERATED}/dravenna.6
  DEPENDS make_manual_page
  COMMENT "Writing the manual page from the option table")

set(DRAVENNA_ICON_FILES ${DRAVENNA_GENERATED}/icons/dravenna-64.png ${DRAVENNA_GENERATED}/icons/dravenna-128.png
    ${DRAVENNA_GENERATED}/icons/dravenna-256.png ${DRAVENNA_GENERATED}/icons/dravenna.svg)
add_executable(make_icon tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE dravenna_game)
add_custom_command(OUTPUT ${DRAVENNA_ICON_FILES}
  COMMAND make_icon ${DRAVENNA_GENERATED}/icons
  DEPENDS make_icon
  COMMENT "Drawing the icons")

configure_file(packaging/dravenna.metainfo.xml.in ${DRAVENNA_GENERATED}/${DRAVENNA_APP_ID}.metainfo.xml @ONLY)
add_custom_target(dravenna_install_extras ALL DEPENDS ${DRAVENNA_GENERATED}/dravenna.6 ${DRAVENNA_ICON_FILES})

install(TARGETS dravenna RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/dravenna.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${DRAVENNA_APP_ID}.desktop)
install(FILES ${DRAVENNA_GENERATED}/${DRAVENNA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(DRAVENNA_DEBIAN_LAYOUT)
  add_custom_command(OUTPUT ${DRAVENNA_GENERATED}/dravenna.6.gz
    COMMAND gzip -9n -c ${DRAVENNA_GENERATED}/dravenna.6 > ${DRAVENNA_GENERATED}/dravenna.6.gz
    DEPENDS ${DRAVENNA_GENERATED}/dravenna.6)
  execute_process(COMMAND date -u -R -d ${DRAVENNA_RELEASE_DATE} OUTPUT_VARIABLE DRAVENNA_RELEASE_DATE_RFC2822
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  configure_file(packaging/changelog.in ${DRAVENNA_GENERATED}/changelog @ONLY)
  add_custom_command(OUTPUT ${DRAVENNA_GENERATED}/changelog.gz
    COMMAND gzip -9n -c ${DRAVENNA_GENERATED}/changelog > ${DRAVENNA_GENERATED}/changelog.gz
    DEPENDS ${DRAVENNA_GENERATED}/changelog)
  add_custom_target(dravenna_debian_extras ALL DEPENDS ${DRAVENNA_GENERATED}/dravenna.6.gz ${DRAVENNA_GENERATED}/changelog.gz)
  install(FILES ${DRAVENNA_GENERATED}/dravenna.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${DRAVENNA_GENERATED}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dravenna)
else()
  install(FILES ${DRAVENNA_GENERATED}/dravenna.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
foreach(size 64 128 256)
  install(FILES ${DRAVENNA_GENERATED}/icons/dravenna-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME dravenna.png)
endforeach()
install(FILES ${DRAVENNA_GENERATED}/icons/dravenna.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# `cmake --build build --target uninstall` removes exactly what the last install wrote, listed in
# install_manifest.txt. The player's folder is never in that list, so it stays.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the installed files")
