# The Debian package (cpack -G DEB in a build configured with FP_PACKAGE_MANAGED=ON): the
# install rules above under /usr, dependencies computed from the shared libraries.
set(CPACK_PACKAGE_NAME ${FP_LAUNCHER})
set(CPACK_PACKAGE_VENDOR ${FP_PRODUCT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FP_PRODUCT_NAME} maintainers <maintainers@${FP_LAUNCHER}.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "client of the ${FP_PRODUCT_NAME} online poker room")
set(CPACK_PACKAGE_DESCRIPTION
    "The desktop client of the ${FP_PRODUCT_NAME} online poker room: it logs a player in,
shows the lobby's live lists of tables and tournaments, plays up to four tables at
once, and keeps chat, notes, statistics and the hand history of the player's games.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the skin's fonts map to are looked up by name, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.${FP_LAUNCHER}.example")

set(doc ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nf ${CMAKE_CURRENT_BINARY_DIR}/changelog -c > ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(fp_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc})

include(CPack)
