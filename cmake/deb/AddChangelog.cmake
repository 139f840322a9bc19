# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the staged package tree: a Debian package carries its own changelog next to
# the copyright file, dated when the package is built (or at SOURCE_DATE_EPOCH). A plain
# `cmake --install` has no use for one.
string(TIMESTAMP ZELL_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(_zell_doc "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/zellconfig")
set(_zell_changelog "${CPACK_TOPLEVEL_DIRECTORY}/changelog.Debian")
configure_file("${CPACK_ZELL_CHANGELOG_TEMPLATE}" "${_zell_changelog}" @ONLY)
execute_process(COMMAND gzip -9n -c "${_zell_changelog}"
                OUTPUT_FILE "${_zell_doc}/changelog.Debian.gz"
                RESULT_VARIABLE _zell_gzip)
if(NOT _zell_gzip EQUAL 0)
    message(FATAL_ERROR "gzip of ${_zell_changelog} failed: ${_zell_gzip}")
endif()
file(CHMOD "${_zell_doc}/changelog.Debian.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
