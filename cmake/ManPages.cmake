# SPDX-License-Identifier: GPL-3.0-or-later
# Man pages, gzipped the way Debian ships them. zellctl(1) and zell-ampsim(1) are written by
# help2man from the programs' own --help, so a page never describes options a program lacks;
# zellconfig takes no options and has a short page of its own.
find_program(HELP2MAN_EXECUTABLE help2man)
find_program(GZIP_EXECUTABLE gzip REQUIRED)

set(_zell_man_dir ${PROJECT_BINARY_DIR}/man)
set(_zell_man_src ${PROJECT_SOURCE_DIR}/res/man)

configure_file(${_zell_man_src}/zellconfig.1.in ${_zell_man_dir}/zellconfig.1 @ONLY)
add_custom_command(OUTPUT ${_zell_man_dir}/zellconfig.1.gz
    COMMAND ${GZIP_EXECUTABLE} -9nkf zellconfig.1
    DEPENDS ${_zell_man_dir}/zellconfig.1
    WORKING_DIRECTORY ${_zell_man_dir}
    VERBATIM)
set(ZELL_MAN_PAGES ${_zell_man_dir}/zellconfig.1.gz)

# One row per program: the target, then the one-line summary for the NAME section.
set(_zell_help2man_pages
    "zellctl|read and write feature reports of a Zell amplifier from the command line"
    "zell-ampsim|simulate a Zell amplifier for ZellConfig and zellctl")

if(HELP2MAN_EXECUTABLE)
    foreach(row IN LISTS _zell_help2man_pages)
        string(REPLACE "|" ";" row "${row}")
        list(GET row 0 program)
        list(GET row 1 summary)
        set(page ${_zell_man_dir}/${program}.1)
        # The manual stays English on a machine that speaks another language: --help follows
        # the locale, and the page's own sections are English.
        add_custom_command(OUTPUT ${page}.gz
            COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                    ${HELP2MAN_EXECUTABLE} --no-info --section=1
                    --version-string=${PROJECT_VERSION} --name=${summary}
                    --include=${_zell_man_src}/${program}.h2m --output=${page}
                    $<TARGET_FILE:${program}>
            COMMAND ${GZIP_EXECUTABLE} -9nf ${page}
            DEPENDS ${program} ${_zell_man_src}/${program}.h2m
            COMMENT "Writing the ${program}(1) man page from ${program} --help"
            VERBATIM)
        list(APPEND ZELL_MAN_PAGES ${page}.gz)
    endforeach()
else()
    message(WARNING "help2man not found: the zellctl and zell-ampsim man pages are not built "
                    "(apt-get install help2man; ./zell installs it)")
endif()

add_custom_target(zell_man_pages ALL DEPENDS ${ZELL_MAN_PAGES})
install(FILES ${ZELL_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
