# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` and the Debian package put on a system: the tool, the udev rule that
# lets the seat user open the amplifier, desktop integration and man pages. zellctl and
# zell-ampsim carry their own install rules (src/cli, tools/ampsim); zellconfig-factory is for
# the factory floor and is never installed.
include_guard(GLOBAL)

# Directories the install creates are 0755 whatever the umask of the person installing.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# udev reads packaged rules from <prefix>/lib/udev/rules.d, never from a multiarch libdir.
set(ZELL_UDEV_RULES_DIR "lib/udev/rules.d")
set(ZELL_ICON_SIZES 16 32 48 64 128 256)

install(TARGETS zellconfig RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ZELL_UDEV_RULE} DESTINATION ${ZELL_UDEV_RULES_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/res/zellconfig.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The file type of .ampcfg files; Debian's triggers update the MIME and desktop databases.
install(FILES ${PROJECT_SOURCE_DIR}/res/zellconfig-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME zellconfig.xml)
foreach(size IN LISTS ZELL_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/res/icons/zellconfig-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME zellconfig.png)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/UdevInstallNote.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)
