# SPDX-License-Identifier: GPL-3.0-or-later
# The translation catalogues. Every catalogue is translated into the same languages, listed
# here once; a language is added by naming it here and creating its .ts files (README.md).
#
#   zell_add_catalogue(<target> <catalogue> DIRS <folder>...)
#
# compiles translations/<catalogue>_<language>.ts for every language into <target>'s resources
# as :/i18n/<catalogue>_<language>.qm (where zell::i18n::Translations looks), on every build;
# a program linking <target> carries them. The sources lupdate reads are the C++ files under
# the given folders (relative to the project root). `cmake --build <tree> --target
# update_translations` refreshes every .ts from the sources for the translators (drops texts
# that are gone; the suite fails on an unfinished or obsolete entry).
include_guard(GLOBAL)

find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(ZELL_LANGUAGES de CACHE INTERNAL "Languages the tool is translated into")
set(ZELL_TRANSLATIONS_DIR ${PROJECT_SOURCE_DIR}/translations
    CACHE INTERNAL "Folder of the translation sources (.ts)")

function(zell_add_catalogue target catalogue)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DIRS")
    set(sources "")
    foreach(dir IN LISTS arg_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
        list(APPEND sources ${found})
    endforeach()
    set(ts_files "")
    foreach(language IN LISTS ZELL_LANGUAGES)
        list(APPEND ts_files ${ZELL_TRANSLATIONS_DIR}/${catalogue}_${language}.ts)
    endforeach()
    # Without source locations a refresh changes only the texts that changed, so a .ts diff
    # shows a translator's work and nothing else.
    qt_add_translations(${target}
        TS_FILES ${ts_files}
        SOURCES ${sources}
        INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src
        RESOURCE_PREFIX /i18n
        LUPDATE_OPTIONS -no-obsolete -locations none
        LRELEASE_OPTIONS -silent)
endfunction()
