# What `cmake --install` puts where a Debian desktop finds it, and the .deb CPack builds from the same rules.
# Every rule belongs to the component `zelmar`: CPack installs that component alone, so it writes its own
# install_manifest_zelmar.txt and never the install_manifest.txt a `sudo cmake --install` left owned by root.
include(GNUInstallDirs)

# The installed programs are stripped as the package's are: the debug information is most of their size, and the
# build tree keeps it.
install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP TRUE)\nendif()" COMPONENT zelmar)
install(TARGETS zelmar zelmar-admin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT zelmar)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zelmar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT zelmar)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zelmar.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT zelmar)
foreach(size 48 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/zelmar-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zelmar.png COMPONENT zelmar)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT zelmar)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelmar)
set(CPACK_PACKAGE_VENDOR "Tessina")
set(CPACK_PACKAGE_CONTACT "Tessina <suporte@tessina.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Controle de estoque para pequenas lojas (Firebird)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};zelmar;/")
# The libraries the programs link come from dpkg-shlibdeps; these are loaded at run time: the database driver
# plugin, the embedded engine, Qt's Portuguese texts (buttons, standard dialogs), the report fonts, and gbak and
# gfix, which zelmar-admin's backup, restore and verify run.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-ibase, firebird3.0-server-core, firebird3.0-utils, qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server")
include(CPack)
