# The Debian package (cpack -G DEB in a build configured with FP_PACKAGE_MANAGED=ON): the
# install rules above under /usr, dependencies computed from the shared libraries.
set(CPACK_PACKAGE_NAME ${FP_LAUNCHER})
set(CPACK_PACKAGE_VENDOR ${FP_PRODUCT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FP_PRODUCT_NAME} maintainers <maintainers@${FP_LAUNCHER}.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "client of the ${FP_PRODUCT_NAME} online poker room")
set(CPACK_PACKAGE_DESCRIPTION
    "The desktop client of the ${FP_PRODUCT_NAME} online poker room: it logs a player
in, shows the lobby's live lists of tables and tournaments, plays up to four
tables at once, and keeps chat, notes, statistics and the hand history.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# An online room's client, not a game that runs here: "games" would want it in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the skin's fonts map to are looked up by name, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.${FP_LAUNCHER}.example")

set(doc ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/launcher.1.in ${CMAKE_CURRENT_BINARY_DIR}/${FP_LAUNCHER}.1 @ONLY)
# Debian wants both compressed at the highest level, without a time stamp.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(file changelog ${FP_LAUNCHER}.1)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_CURRENT_BINARY_DIR}/${file} > ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${file})
  list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz)
endforeach()
add_custom_target(fp_package_docs ALL DEPENDS ${compressed})
install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${FP_LAUNCHER}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(CPack)
