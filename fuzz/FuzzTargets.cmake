# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer targets over the libraries that read what comes from outside, built in the sanitizer
# tree (preset "asan": clang with AddressSanitizer and UndefinedBehaviorSanitizer, ZELL_FUZZERS);
# read at the end of the top-level list, so paths here are spelled from this file's own folder.
#
# Each fuzzer is also a test labelled "long": a run of ZELL_FUZZ_SECONDS seconds (an environment
# variable, 20 when unset) from its checked-in seed corpus in corpus/<name>. What it finds is a
# failed test, with the input under build/fuzz/findings. New inputs go to the build tree, never
# to corpus/.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzzers need clang (libFuzzer); the asan preset sets clang++.")
endif()

# libFuzzer's coverage in the libraries the fuzzers feed. The test programs that link them carry
# it too; the sanitizer runtime answers its calls there.
foreach(fuzzed zell_device zell_protocol zell_config zell_ampmodel zell_cli zell_eq)
    target_compile_options(${fuzzed} PRIVATE -fsanitize=fuzzer-no-link)
endforeach()

function(zell_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/FuzzCheck.h)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(seeds ${CMAKE_CURRENT_LIST_DIR}/corpus/${name})
    set(found ${CMAKE_BINARY_DIR}/fuzz/corpus/${name})
    set(crashes ${CMAKE_BINARY_DIR}/fuzz/findings/${name}/)
    add_test(NAME ${name}
        COMMAND sh -c "mkdir -p '${found}' '${crashes}' && exec \"$0\" -max_total_time=\${ZELL_FUZZ_SECONDS:-20} -timeout=10 -print_final_stats=1 -artifact_prefix='${crashes}' '${found}' '${seeds}'"
                $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS long TIMEOUT 1800)
    add_dependencies(zell-fuzzers ${name})
endfunction()

add_custom_target(zell-fuzzers)

zell_fuzzer(zell-fuzz-replay SOURCES ReplayFuzzer.cpp LIBS zell_config zell_ampmodel)
zell_fuzzer(zell-fuzz-report-descriptor SOURCES ReportDescriptorFuzzer.cpp LIBS zell_device)
zell_fuzzer(zell-fuzz-value-text SOURCES ValueTextFuzzer.cpp LIBS zell_protocol)
zell_fuzzer(zell-fuzz-network SOURCES NetworkFuzzer.cpp LIBS zell_protocol)
zell_fuzzer(zell-fuzz-sim-wire SOURCES SimWireFuzzer.cpp LIBS zell_device)
zell_fuzzer(zell-fuzz-record-reader SOURCES RecordReaderFuzzer.cpp LIBS zell_config zell_cli)
zell_fuzzer(zell-fuzz-measurement SOURCES MeasurementFuzzer.cpp LIBS zell_eq)
