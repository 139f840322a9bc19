# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz build: read by the "fuzz" preset right after project(), so that the fuzz targets join
# the build of the libraries they exercise without the main build knowing about them. Only the
# Qt-free libraries and the fuzzers are meant to be built here (target zell-fuzzers).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang (libFuzzer); the preset sets clang++.")
endif()

enable_testing()
# The libraries and the compiler settings come from the rest of the top-level list; the fuzzers
# are defined after them, in the top-level directory's scope.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
    CALL include ${CMAKE_SOURCE_DIR}/fuzz/FuzzTargets.cmake)
