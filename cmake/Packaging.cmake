# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by `./zell package` (`cpack -G DEB` in a Release tree). Library
# dependencies come from dpkg-shlibdeps; what the binaries load at run time without linking it
# is listed by hand.
set(ZELL_PACKAGE_MAINTAINER "ZellConfig maintainers <zellconfig@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(ZELL_PACKAGE_HOMEPAGE "https://example.org/zellconfig"
    CACHE STRING "Homepage field of the Debian package")

# The maintainer scripts: postinst creates the access group of the udev rule; both reload udev
# after the rule arrives or leaves.
foreach(script IN ITEMS postinst postrm)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/deb/${script}.in ${PROJECT_BINARY_DIR}/deb/${script}
                   @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()

install(FILES ${CMAKE_CURRENT_LIST_DIR}/deb/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zellconfig)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zellconfig)
set(CPACK_PACKAGE_VENDOR "ZellConfig developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZELL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool for the Zell audio control module")
# Debian wraps nothing: every line of the long description stays under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "ZellConfig sets up the Zell audio control module, a USB HID amplifier:
master and input volumes and mutes, the five-band speaker equaliser, the
audio delay, the speaker layout, the microphone channel and the network
settings. Configurations are saved to files and loaded back.

The package holds the zellconfig window, the zellctl command-line tool,
the zell-ampsim amplifier simulator and a udev rule that gives the user
at the seat access to the amplifier.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZELL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZELL_PACKAGE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins (xcb, offscreen) at run time; libqt6gui6 only recommends them.
# groupadd (passwd) creates the access group in postinst.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, passwd")
# The tool's own translations are compiled into the programs; Qt's catalogues give its standard
# buttons and file dialogs the same language, and English works without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/deb/postinst ${PROJECT_BINARY_DIR}/deb/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_ZELL_CHANGELOG_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/deb/changelog.in)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb/AddChangelog.cmake)

include(CPack)
