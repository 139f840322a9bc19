# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build (cross-compiled with mingw-w64, see cmake/mingw-w64-x86_64.cmake): the same
# libraries, with the Windows forms of the platform pieces beside the Linux ones. Without a Qt
# for Windows (tools/windows/build-qt.sh) only the Qt-free core, the simulator and their tests are
# built.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wsuggest-override -Wconversion)
if("$ENV{CI}" STREQUAL "true")
    set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
endif()
# Every system call takes UTF-16 (the W forms); windows.h without its rarely used parts and
# without the min/max macros that break std::min. Windows 10 is the oldest system supported.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00
                        WINVER=0x0A00)

enable_language(RC)
include(GNUInstallDirs)

# Version information in a program's properties, from the project's version.
function(zell_windows_version_info target description)
    set(ZELL_RC_NAME ${target})
    set(ZELL_RC_DESCRIPTION "${description}")
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/WindowsVersion.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
find_package(Threads REQUIRED)
configure_file(cmake/BuildConfig.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/zell/BuildConfig.h @ONLY)
add_library(zell_buildconfig INTERFACE)
target_include_directories(zell_buildconfig INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/generated)

# Qt for Windows (tools/windows/build-qt.sh), when given in CMAKE_PREFIX_PATH.
# The windows need Gui and Widgets too; a Qt with Core alone builds zellctl and its tests.
find_package(Qt6 6.2 QUIET COMPONENTS Core OPTIONAL_COMPONENTS Gui Widgets)
if(Qt6_FOUND)
    # The catalogues are compiled by the build machine's lrelease (Debian's), like moc and rcc.
    if(NOT Qt6LinguistTools_DIR AND QT_HOST_PATH_CMAKE_DIR)
        set(Qt6LinguistTools_DIR ${QT_HOST_PATH_CMAKE_DIR}/Qt6LinguistTools)
    endif()
    include(cmake/Translations.cmake)
endif()

add_subdirectory(src/device)
add_subdirectory(src/log)
add_subdirectory(src/protocol)
add_subdirectory(src/eq)
add_subdirectory(src/ampmodel)
add_subdirectory(src/config)
add_subdirectory(tools/ampsim)
if(Qt6_FOUND)
    add_subdirectory(src/i18n)
    add_subdirectory(src/offline)
    add_subdirectory(src/cli)
endif()
if(TARGET Qt6::Widgets)
    add_subdirectory(res)
    add_subdirectory(src/ui)
    add_subdirectory(src/app)
endif()

if(ZELL_BUILD_TESTS)
    enable_testing()
    # Debian's GoogleTest source, built with the cross compiler (the host's library is Linux's).
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    target_compile_options(gtest PRIVATE -w)
    target_compile_options(gtest_main PRIVATE -w)
    add_subdirectory(tests/windows)
endif()
