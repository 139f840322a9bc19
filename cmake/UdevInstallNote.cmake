# SPDX-License-Identifier: GPL-3.0-or-later
# After an install by hand, tell where the udev rule went and whether udev reads it there.
# Package builds stage with DESTDIR and have their own maintainer scripts: they stay quiet.
# A component of its own, so that `cmake --install --component zell_udev_note` shows the note
# for a prefix without installing anything.
cmake_path(GET ZELL_UDEV_RULE FILENAME _zell_rule_name)
install(CODE "set(_zell_rule_path \"${ZELL_UDEV_RULES_DIR}/${_zell_rule_name}\")"
        COMPONENT zell_udev_note)
install(CODE [[
if(NOT DEFINED ENV{DESTDIR} OR "$ENV{DESTDIR}" STREQUAL "")
    cmake_path(SET _zell_prefix NORMALIZE "${CMAKE_INSTALL_PREFIX}/")
    string(REGEX REPLACE "/+$" "" _zell_prefix "${_zell_prefix}")
    set(_zell_rule "${_zell_prefix}/${_zell_rule_path}")
    set(_zell_reload "sudo udevadm control --reload-rules && sudo udevadm trigger --subsystem-match=hidraw")
    if(_zell_prefix STREQUAL "/usr" OR _zell_prefix STREQUAL "")
        message(STATUS "udev rule installed: ${_zell_rule}\n"
                       "   Apply it to an attached amplifier now: ${_zell_reload}")
    elseif(_zell_prefix STREQUAL "/usr/local")
        message(STATUS "udev rule installed: ${_zell_rule}\n"
                       "   systemd's udev (Debian 12 and later) reads /usr/local/lib/udev/rules.d;\n"
                       "   older udev versions do not: there, copy the rule to /etc/udev/rules.d/.\n"
                       "   Apply it to an attached amplifier now: ${_zell_reload}")
    else()
        message(STATUS "udev rule installed: ${_zell_rule}\n"
                       "   udev does not read rules under ${_zell_prefix}: the amplifier stays\n"
                       "   root-only until you copy the rule to /etc/udev/rules.d/ and run\n"
                       "   ${_zell_reload}")
    endif()
endif()
]] COMPONENT zell_udev_note)
