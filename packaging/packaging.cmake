# The Debian package classroom machines are set up from: `cpack -G DEB` in a
# Release build (tools/make-package.sh) packs exactly what `cmake --install`
# installs, under /usr.

set(KALMORA_PACKAGE_MAINTAINER "Kalmora developers <kalmora@example.org>"
    CACHE STRING "Maintainer field of the Debian package: name <address>")

# Debian requires a copyright file and a changelog in the package's doc
# directory; both are named after the package, not the project.
set(KALMORA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kalmora)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
# -n keeps the file name and time out of the header, so the same sources
# give the same package.
execute_process(COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${KALMORA_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalmora)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lehrfilm Druckluftbremse / training film on truck air brakes")
set(CPACK_PACKAGE_DESCRIPTION
"Kalmora zeigt für den Unterricht über Druckluftbremsanlagen von Nutzfahrzeugen
zwei kurze Filme eines Zweikreis-Betriebsbremsventils: bei Ausfall von
Bremskreis I und bei Ausfall von Bremskreis II.

For lessons on the compressed-air brakes of commercial vehicles, Kalmora plays
two short films of a dual-circuit service brake valve: with brake circuit I
failed and with brake circuit II failed.")
set(CPACK_PACKAGE_CONTACT "${KALMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KALMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's font is named, not found by fontconfig's fallback.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
