# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: a Debian package of the programs, their data, help, desktop entry, icons,
# AppStream metainfo and manual page. Library dependencies come from dpkg-shlibdeps; what
# the programs need without linking it (the font of the Japanese texts, Qt's platform
# plugins) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vekssedit)
set(CPACK_PACKAGE_VENDOR KESTRO)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture tool for captures of the game Colon Ranch")
# Debian shows the description as it is: lines stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "VekSSEdit finds the photos the game saves as PNG files, joins panorama
parts, trims, reduces and frames a picture and exports it as PNG, JPEG or
BMP, and renders profile sheets of the ranch. The package holds the window
program vekssedit and the command-line tool vekss.")
set(CPACK_PACKAGE_CONTACT "VekSSEdit developers <vekssedit@kestro.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VEKSS_WEB_PAGE_ADDRESS})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)

# The licence in Debian's machine-readable form and the changelog, whose newest entry is
# this version; both where Debian's tools look for them.
set(VEKSS_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vekssedit)
configure_file(${PROJECT_SOURCE_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog
  @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND ${VEKSS_GZIP} -9nkf ${CMAKE_BINARY_DIR}/debian/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
  COMMENT "Compressing the changelog" VERBATIM)
add_custom_target(vekss_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DESTINATION ${VEKSS_PACKAGE_DOC_DIR})

