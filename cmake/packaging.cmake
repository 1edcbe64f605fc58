# Install rules and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(JSQ_APP_ID example.lantuo.jsq)
set(JSQ_DATA_DIR ${CMAKE_INSTALL_DATADIR}/lantuo-jsq)

install(TARGETS jsq RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The sounds the settings name by default; the test MIDI file stays behind.
install(FILES ${JSQ_PROGRAM_DIR}/sound/vantorel.wav ${JSQ_PROGRAM_DIR}/sound/tada.wav
              ${JSQ_PROGRAM_DIR}/sound/close.wav
        DESTINATION ${JSQ_DATA_DIR}/sound)
install(FILES data/${JSQ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(data/${JSQ_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${JSQ_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${JSQ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${JSQ_ICON_DIR}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${JSQ_APP_ID}.svg)
foreach(size ${JSQ_ICON_SIZES})
  install(FILES ${JSQ_ICON_DIR}/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${JSQ_APP_ID}.png)
endforeach()

# Debian wants the changelog and the manual page compressed, reproducibly.
set(JSQ_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
set(JSQ_MANPAGE ${CMAKE_BINARY_DIR}/jsq.1.gz)
set(JSQ_MANPAGE_ZH ${CMAKE_BINARY_DIR}/jsq.zh_CN.1.gz)
function(jsq_compress source compressed)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/doc/${source} > ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/doc/${source})
endfunction()
jsq_compress(changelog ${JSQ_CHANGELOG})
jsq_compress(jsq.1 ${JSQ_MANPAGE})
jsq_compress(jsq.zh_CN.1 ${JSQ_MANPAGE_ZH})
add_custom_target(compressed_docs ALL DEPENDS ${JSQ_CHANGELOG} ${JSQ_MANPAGE} ${JSQ_MANPAGE_ZH})
install(FILES data/doc/copyright ${JSQ_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lantuo-jsq)
install(FILES ${JSQ_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The same page in Chinese, where man finds it under a Chinese locale.
install(FILES ${JSQ_MANPAGE_ZH} DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1 RENAME jsq.1.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lantuo-jsq)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lantuo Studio <support@lantuo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn timer for speeches, debates and contests")
set(CPACK_PACKAGE_DESCRIPTION "A small floating, always-on-top window shows an analog clock, the main
read-out, a prompt line and the overtime read-out of a turn, with warning,
time-up and overtime-end cues in text and sound. Its control panel drives
the turn; every option and the window layout are kept from run to run.")
set(CPACK_PACKAGE_FILE_NAME "lantuo-jsq_${PROJECT_VERSION}_amd64")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.lantuo.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries it links: SDL and its mixer (opened when the first
# sound is needed) and the web server's library (opened when the stage view
# first starts), which the package tools do not see, Qt's X11 platform
# plugin, the MIDI sound font and the faces that stand in for the Windows
# fonts the settings name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libsdl2-2.0-0, libsdl2-mixer-2.0-0, libmicrohttpd12, timgm6mb-soundfont, fonts-arphic-uming, fonts-arphic-ukai, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
