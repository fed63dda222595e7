# Read by cpack: a Debian package installs to /usr, and the game looks for its data where it was configured to.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "A Debian package installs to /usr, this build to ${CPACK_PACKAGING_INSTALL_PREFIX}: "
                      "configure it with -DCMAKE_INSTALL_PREFIX=/usr, or run scripts/package")
endif()
