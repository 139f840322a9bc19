#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the figures of docs/QUALITY.md and writes that file: the benchmarks, the fault sweep
# and the hot-plug storm (with the time each adds to the test suite), the fuzzers' runs, and
# what a screen reader and the keyboard reach of the window.
# Nothing in the file is typed by hand; run this again to bring it up to date.
#
#   tools/quality-report.sh
#   tools/quality-report.sh --accessibility    only the accessibility section, in place
#   tools/quality-report.sh --screen-reader    only what a screen reader says, in place
#   tools/quality-report.sh --responsiveness   only the responsiveness section, in place
#   tools/quality-report.sh --keep-responsiveness   everything but that section, which is kept
#                                              as the report has it (a machine too busy for it)
#   tools/quality-report.sh --check-lists      only compare the lists below with the build files
#                                              and docs/QUALITY.md (fast; part of the test suite)
#
# It builds what it needs in build/dev and build/asan (ZELL_BUILD_DIR and ZELL_FUZZ_BUILD_DIR
# choose others). Each fuzzer runs ZELL_FUZZ_SECONDS seconds (60 when unset) from its seed
# corpus into a scratch folder, so the checked-in corpora stay as they are.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZELL_BUILD_DIR:-$here/build/dev}"
fuzz_seconds="${ZELL_FUZZ_SECONDS:-60}"
suite_fuzz_seconds=20  # what ./zell test gives each fuzzer unless told otherwise
# The presets whose trees the report builds: the figures come from the first, the fuzzers from
# the second.
figures_preset=dev
fuzz_preset=asan
build="${ZELL_BUILD_DIR:-$here/build/$figures_preset}"
fuzz_build="${ZELL_FUZZ_BUILD_DIR:-$here/build/$fuzz_preset}"
# Every fuzz target of fuzz/FuzzTargets.cmake, with what it feeds; --check-lists compares.
fuzz_targets=(
    "zell-fuzz-replay|configuration file replay into the simulated amplifier"
    "zell-fuzz-record-reader|configuration file records on their own, zellctl dump's payload texts"
    "zell-fuzz-report-descriptor|HID report descriptor parser"
    "zell-fuzz-sim-wire|a simulated amplifier's replies through the socket client"
    "zell-fuzz-value-text|value edit texts of every kind, number readers"
    "zell-fuzz-network|subnet masks, prefixes, address and MAC texts"
    "zell-fuzz-measurement|measurement files for the equaliser fit and the response views"
)
fuzzers=("${fuzz_targets[@]%%|*}")
# Every benchmark of bench/CMakeLists.txt.
benchmarks=(zell-bench-link zell-bench-startup zell-bench-fit zell-bench-drag)
report="$here/docs/QUALITY.md"
work="$(mktemp -d -t zell-quality.XXXXXX)"
trap 'rm -rf "$work"' EXIT

say() { echo "quality-report: $*" >&2; }

# Runs a command with its output to $work/<name>.out and its wall time in seconds to
# $work/<name>.seconds; fails the report when the command fails.
measure() {
    local name="$1"
    shift
    local start end
    start=$(date +%s.%N)
    if ! "$@" >"$work/$name.out" 2>&1; then
        cat "$work/$name.out" >&2
        say "$name failed"
        exit 1
    fi
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", e - s }' >"$work/$name.seconds"
}

# Adds up the numbers on standard input.
total() { awk '{ sum += $1 } END { print sum + 0 }'; }

seconds() { cat "$work/$1.seconds"; }

# The lists of this script against the build files and the report: a fuzz target or benchmark
# added to the build but not here (or the other way round), or a preset that no longer exists,
# is named and fails the check.
check_lists() {
    local failed=0 built listed
    built=$(sed -n 's/^zell_fuzzer(\([a-z0-9-]*\) .*/\1/p' "$here/fuzz/FuzzTargets.cmake" | sort)
    listed=$(printf '%s\n' "${fuzzers[@]}" | sort)
    compare_list "fuzz targets" "fuzz/FuzzTargets.cmake" "$built" "$listed" || failed=1
    built=$(sed -n 's/^add_executable(\(zell-bench-[a-z0-9-]*\) .*/\1/p' "$here/bench/CMakeLists.txt" | sort)
    listed=$(printf '%s\n' "${benchmarks[@]}" | sort)
    compare_list benchmarks "bench/CMakeLists.txt" "$built" "$listed" || failed=1
    local presets preset
    presets=$(python3 -c 'import json, sys
print("\n".join(p["name"] for p in json.load(open(sys.argv[1]))["configurePresets"]))' \
        "$here/CMakePresets.json")
    for preset in "$figures_preset" "$fuzz_preset"; do
        grep -qx "$preset" <<<"$presets" || { say "no preset $preset in CMakePresets.json"; failed=1; }
    done
    # What the report names must exist too: its presets, and a row or figure per target.
    for preset in $(sed -n 's/.*(preset `\([a-z0-9-]*\)`).*/\1/p' "$report"); do
        grep -qx "$preset" <<<"$presets" || { say "$report names preset $preset, which CMakePresets.json lacks"; failed=1; }
    done
    for name in "${fuzzers[@]}" "${benchmarks[@]}"; do
        grep -q "\`$name\`" "$report" || { say "$report has no figures for $name"; failed=1; }
    done
    grep -q '^Measured on .* at commit [0-9a-f]\{12\}' "$report" || { say "$report names no commit"; failed=1; }
    [ "$failed" = 0 ] && say "the lists match the build files and $report"
    return "$failed"
}

# compare_list WHAT FILE BUILT LISTED
compare_list() {
    local missing extra
    missing=$(comm -23 <(echo "$3") <(echo "$4"))
    extra=$(comm -13 <(echo "$3") <(echo "$4"))
    [ -n "$missing" ] && say "$1 in $2 that this script does not list: $(echo $missing)"
    [ -n "$extra" ] && say "$1 this script lists that $2 does not build: $(echo $extra)"
    [ -z "$missing$extra" ]
}

# The commit the figures are measured on, and whether the sources differed from it, as they
# were when the report started.
commit_at_start() {
    local commit
    commit=$(git -C "$here" rev-parse --short=12 HEAD 2>/dev/null || echo unknown)
    if [ -n "$(git -C "$here" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
        commit="$commit (with uncommitted changes)"
    fi
    echo "$commit"
}
measured_commit="$(commit_at_start)"

# The value of libFuzzer's final statistic `key` in `file`.
fuzz_stat() { sed -n "s/^stat::$2: *//p" "$1" | tail -n1; }

build_everything() {
    say "building in $build and $fuzz_build"
    [ -f "$build/build.ninja" ] || cmake --preset "$figures_preset" -S "$here" -B "$build" >/dev/null
    cmake --build "$build" --target zell-ampsim "${benchmarks[@]}" \
        tst_fault_sweep tst_window_faults tst_dialog_faults tst_hotplug_storm \
        tst_mainwindow_responsiveness >/dev/null
    [ -f "$fuzz_build/build.ninja" ] || cmake --preset "$fuzz_preset" -S "$here" -B "$fuzz_build" >/dev/null
    cmake --build "$fuzz_build" --target zell-fuzzers >/dev/null
}

# The start-up benchmark under a virtual display, in a session of its own. Its idle probe should
# end after five seconds; one that is still there after IDLE_PROBE_LIMIT seconds is ended, so the
# other figures still come out (its line then reads "(not measured)").
IDLE_PROBE_LIMIT=30
startup_benchmark() {
    setsid xvfb-run -a "$build/bench/zell-bench-startup" &
    local session=$! probe="" since=""
    while kill -0 "$session" 2>/dev/null; do
        probe=$(pgrep -s "$session" -f -- '--probe idle' || true)
        if [ -n "$probe" ]; then
            since=${since:-$SECONDS}
            if ((SECONDS - since > IDLE_PROBE_LIMIT)); then
                touch "$work/idle-probe-ended"
                kill $probe 2>/dev/null || true
            fi
        fi
        sleep 1
    done
    wait "$session"
}

run_benchmarks() {
    say "benchmarks"
    measure bench-link "$build/bench/zell-bench-link"
    measure bench-startup startup_benchmark
    measure bench-fit "$build/bench/zell-bench-fit" "$here"/tests/data/measurements/*.txt \
        "$here"/tests/data/measurements/*.csv
    measure bench-drag env QT_QPA_PLATFORM=offscreen "$build/bench/zell-bench-drag" 5
}

run_faults() {
    say "fault sweep, window faults, hot-plug storm"
    measure sweep "$build/tests/faults/tst_fault_sweep"
    measure window-faults env QT_QPA_PLATFORM=offscreen "$build/tests/faults/tst_window_faults"
    measure dialog-faults env QT_QPA_PLATFORM=offscreen "$build/tests/faults/tst_dialog_faults"
    measure storm env QT_QPA_PLATFORM=offscreen "$build/tests/faults/tst_hotplug_storm"
}

# The window's responsiveness test on a quiet machine and with both cores kept busy by two
# `yes` processes, each run RESPONSIVENESS_RUNS times.
RESPONSIVENESS_RUNS=3
run_responsiveness() {
    say "the window's thread with a stopped and a slow simulator"
    cmake --build "$build" --target tst_mainwindow_responsiveness zell-ampsim >/dev/null
    local test="$build/tests/ui/tst_mainwindow_responsiveness" run hogs=()
    for run in $(seq "$RESPONSIVENESS_RUNS"); do
        measure "responsive-quiet-$run" env QT_QPA_PLATFORM=offscreen "$test"
    done
    yes >/dev/null &
    hogs+=($!)
    yes >/dev/null &
    hogs+=($!)
    local failed=0
    for run in $(seq "$RESPONSIVENESS_RUNS"); do
        # In a subshell: a failed run ends only it, and the busy processes are ended below.
        (measure "responsive-busy-$run" env QT_QPA_PLATFORM=offscreen "$test") || failed=1
    done
    kill "${hogs[@]}"
    if [ "$failed" != 0 ]; then
        say "the responsiveness test failed with both cores busy"
        exit 1
    fi
}

# The worst of the runs of `load` (quiet, busy):
# "<stall> <plug> <unplug> <slow stall> <asked> <built at start-up>".
responsiveness_figures() {
    cat "$work"/responsive-"$1"-*.out | awk '
        /indicator after a plug/ {
            for (i = 1; i <= NF; ++i) {
                if ($i == "stall") stall = max(stall, $(i + 1))
                if ($i == "plug") plug = max(plug, $(i + 1))
                if ($i == "unplug") unplug = max(unplug, $(i + 1))
            }
        }
        /slow amplifier/ {
            for (i = 1; i <= NF; ++i) {
                if ($i == "after") asked = max(asked, $(i + 1))
                if ($i == "meanwhile") slow = max(slow, $(i + 1))
            }
        }
        /start-up beside a late amplifier/ {
            for (i = 1; i <= NF; ++i) {
                if ($i == "built") built = max(built, $(i + 2))
            }
        }
        function max(a, b) { return a > b ? a : b }
        END { print stall + 0, plug + 0, unplug + 0, slow + 0, asked + 0, built + 0 }'
}

responsiveness_section() {
    local quiet busy load
    load=$(cut -d' ' -f1 /proc/loadavg)
    read -r -a quiet <<<"$(responsiveness_figures quiet)"
    read -r -a busy <<<"$(responsiveness_figures busy)"
    cat <<SECTION

## Responsiveness

The window's thread while devices misbehave (\`tests/ui/tst_mainwindow_responsiveness.cpp\`),
measured by a 10 ms timer on that thread: the longest gap between its ticks is the longest time
the window could not paint or answer. A simulator stopped with SIGSTOP sits first in the
simulator folder while a good one is plugged and unplugged four times; a simulator that answers
its identity at once and every exchange 2.5 s late (\`--latency-ms 2500\`) is plugged in.
Worst of ${RESPONSIVENESS_RUNS} runs each, on the machine as it was and with two \`yes\` processes
of the report's own keeping both cores busy; measured $(date -u '+%Y-%m-%d %H:%M UTC'), load
average ${load} when the section was written.

| | as it was | two more busy processes |
|---|---|---|
| longest stall at plug and unplug, stopped simulator present | ${quiet[0]} ms | ${busy[0]} ms |
| indicator green after a plug | ${quiet[1]} ms | ${busy[1]} ms |
| indicator red after an unplug | ${quiet[2]} ms | ${busy[2]} ms |
| longest stall while the slow amplifier's reads time out | ${quiet[3]} ms | ${busy[3]} ms |
| "not responding" asked after | ${quiet[4]} ms | ${busy[4]} ms |
| window built at start-up, the slow amplifier present | ${quiet[5]} ms | ${busy[5]} ms |

A plug is seen once the search has heard from every simulator, on the search's thread. The
stopped one did not answer the search the window started with (its whole probe time, 250 ms):
after that each search gives it 50 ms. At start-up the window shows before it connects, and the
question about the slow amplifier comes over it.
SECTION
}

run_fuzzers() {
    for fuzzer in "${fuzzers[@]}"; do
        say "fuzzing $fuzzer for $fuzz_seconds s"
        mkdir -p "$work/corpus-$fuzzer" "$work/findings-$fuzzer"
        measure "$fuzzer" "$fuzz_build/$fuzzer" -max_total_time="$fuzz_seconds" -timeout=10 \
            -print_final_stats=1 -artifact_prefix="$work/findings-$fuzzer/" \
            "$work/corpus-$fuzzer" "$here/fuzz/corpus/$fuzzer"
    done
}

run_accessibility() {
    say "the window through the accessibility bus and the keyboard"
    cmake --build "$build" --target zellconfig zell-ampsim >/dev/null
    local e2e="$here/tests/e2e"
    measure a11y xvfb-run -a -s "-screen 0 1280x800x24" "$e2e/gui_accessibility.sh" \
        "$build/src/app/zellconfig" "$build/tools/ampsim/zell-ampsim" "$work/a11y-counts"
    measure keyboard xvfb-run -a -s "-screen 0 1280x800x24" "$e2e/gui_keyboard.sh" \
        "$build/src/app/zellconfig" "$build/tools/ampsim/zell-ampsim"
}

run_screen_reader() {
    say "what Orca says, in English and German"
    cmake --build "$build" --target zellconfig zell-ampsim >/dev/null
    # A run that stops is recorded too: its lines up to the step Orca did not speak.
    local language start
    for language in en de; do
        start=$(date +%s.%N)
        if "$here/tests/e2e/gui_screen_reader.sh" "$build/src/app/zellconfig" \
            "$build/tools/ampsim/zell-ampsim" "$language" "$work/screen-reader-$language.txt" \
            >"$work/screen-reader-$language.out" 2>&1; then
            echo "passed" >"$work/screen-reader-$language.result"
        else
            # The step it stopped at, else why it did not start.
            { sed -n 's/^FAIL at /stopped at /p' "$work/screen-reader-$language.out"
              [ -s "$work/screen-reader-$language.txt" ] ||
                  sed -n 's/^FAIL: /did not start: /p' "$work/screen-reader-$language.out"
            } | tail -n 1 >"$work/screen-reader-$language.result"
        fi
        awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f\n", e - s }' \
            >"$work/screen-reader-$language.seconds"
        touch "$work/screen-reader-$language.txt"
    done
}

screen_reader_section() {
    cat <<SECTION

## What a screen reader says

Orca 43 itself, with speech-dispatcher's dummy output, follows the real window against the
simulator on an X server and buses of the test's own (\`tests/e2e/gui_screen_reader.sh\`, as
\`e2e_gui_screen_reader_en\` and \`e2e_gui_screen_reader_de\` in a build configured with
\`ZELL_E2E_SCREEN_READER\`); keys go through the X server, and what Orca would speak is read from
its debug file as Orca writes it. Each step waits
for its words with a deadline, not for a fixed time. The lines as the test recorded them,
$(date -u '+%Y-%m-%d %H:%M UTC') at commit ${measured_commit}, load average
$(cut -d' ' -f1 /proc/loadavg) on $(nproc) cores. English: $(cat "$work/screen-reader-en.result"),
$(seconds screen-reader-en) s; German: $(cat "$work/screen-reader-de.result"),
$(seconds screen-reader-de) s. The utterances of a step are separated by \`|\`; the step names
are the test's own.

| step | English | German |
|---|---|---|
SECTION
    # The transcripts have the same steps in the same order, "step: what | Orca | said"; one that
    # stopped has fewer.
    awk '{
             at = index($0, ": ")
             said = substr($0, at + 2)
             gsub(/\|/, "\\|", said)
             step[FNR] = substr($0, 1, at - 1)
             if (FILENAME == ARGV[1]) { english[FNR] = said } else { german[FNR] = said }
             if (FNR > steps) { steps = FNR }
         }
         END {
             for (i = 1; i <= steps; i++) {
                 printf "| %s | %s | %s |\n", step[i], english[i], german[i]
             }
         }' "$work/screen-reader-en.txt" "$work/screen-reader-de.txt"
    cat <<SECTION

The test is not yet in the suite by default (CMake option \`ZELL_E2E_SCREEN_READER\`): with
both cores busy (load average 14 to 16) Orca falls more than a hundred events behind the
connection's reads and drops the "Connected to ..." notification as it arrives, so the step
"Amplifier plugged in" fails there; every other step passed under that load.

A slider is spoken as a spin button: Orca 43 reads a slider's value only as a number (or from an
object attribute, which Qt 6.4's bridge does not pass on), a spin button's from its text. A mute
is "checked" or "not checked", Orca's own words for a check box, after a name that says "mute";
the window shows no words beside the box either.

SECTION
}

accessibility_section() {
    cat <<SECTION

## Accessibility

The real window against the simulator on Xvfb, read through the AT-SPI accessibility bus as a
screen reader reads it (\`tests/e2e/gui_accessibility.sh\`): the controls a person acts on or
reads a value from (buttons, check boxes, radio buttons, sliders, spinners, lists, edits), with
an accessible name of their own or without one; measured $(date -u '+%Y-%m-%d %H:%M UTC') at
commit ${measured_commit}.

| window | controls | named | unnamed |
|---|---|---|---|
SECTION
    local window controls named unnamed
    while read -r window controls named unnamed; do
        case "$window" in
            main) window="main window" ;;
            mic-setup) window="Microphone Setup" ;;
            mic-eq-response) window="Microphone EQ Response" ;;
        esac
        echo "| $window | $controls | $named | $unnamed |"
    done <"$work/a11y-counts"
    cat <<SECTION

With the keyboard alone (\`tests/e2e/gui_keyboard.sh\`, keys through the X server):
$(sed -n 's/^PASS: //p' "$work/keyboard.out"). Both run in the suite: $(seconds a11y) s and
$(seconds keyboard) s.
SECTION
}

machine_section() {
    local cpu os qt
    cpu=$(sed -n 's/^model name[[:space:]]*: *//p' /proc/cpuinfo | head -n1)
    os=$(. /etc/os-release && echo "$PRETTY_NAME")
    qt=$(pkg-config --modversion Qt6Core 2>/dev/null || echo unknown)
    cat <<SECTION
Measured on $(date -u '+%Y-%m-%d %H:%M UTC') at commit ${measured_commit} by
\`tools/quality-report.sh\`${kept_responsiveness:+; the Responsiveness section is kept from an earlier run, on the date it names}.

| machine | |
|---|---|
| processors | $(nproc) × ${cpu:-unknown} |
| memory | $(free -m | awk '/^Mem:/ {print $2}') MiB |
| system | $os, Linux $(uname -r) |
| compilers | $(g++ --version | head -n1); $(clang++ --version | head -n1) |
| Qt | $qt |
SECTION
}

benchmark_section() {
    cat <<SECTION

## Benchmarks

\`zell-bench-link\`: the device link's cost over its bare transport (feature report reads
through \`GenericGetReport\` over the simulator socket against bare round trips on the same kind
of socket), whole actions likewise, and what the amplifier's action lock costs each action.

\`\`\`
$(grep -v '^round ' "$work/bench-link.out")
\`\`\`

\`zell-bench-startup\` under Xvfb: start to shown window, the tool connected and filled against a
bare window with as many controls, and the tool's wake-ups while idle.

\`\`\`
$(grep -v -e '^QStandardPaths' "$work/bench-startup.out")
\`\`\`

\`zell-bench-fit\`: \`zellctl eq fit\` on the synthetic measurements of \`tests/data/measurements\`
(481 response points, flat target, 40..16000 Hz, 6 dB boost limit), five runs each; processor
time is what a fit costs, wall time what a busy machine made of it (target under one second).

\`\`\`
$(sed "s|$here/tests/data/measurements/||" "$work/bench-fit.out")
\`\`\`

\`zell-bench-drag\`: the EQ response view while a band's handle is dragged against the simulator,
the pointer at 125 events a second sweeping four octaves and +-9 dB; plot repaints and band
changes written per second of wall time, and the window thread's processor time over the wall
time (goal: 60 repaints a second or more, the thread busy a quarter of the time or less).

\`\`\`
$(cat "$work/bench-drag.out")
\`\`\`
SECTION
    if [ -e "$work/idle-probe-ended" ]; then
        echo
        echo "The idle check did not end by itself within ${IDLE_PROBE_LIMIT} s and was stopped."
    fi
}

fault_section() {
    local failures vanishes
    failures=$(sed -n 's/^sweep .*, \([0-9]*\) failure points.*/\1/p' "$work/sweep.out" | total)
    vanishes=$(sed -n 's/^sweep .*, \([0-9]*\) vanish points.*/\1/p' "$work/sweep.out" | total)
    cat <<SECTION

## Fault campaign

Every action that talks to the amplifier (each write exchange of the report catalogue, the bulk
read, the reads of the factory equaliser, the microphone and the network, loading and saving
both kinds of configuration file) runs once with its k-th transfer failing and once with the
amplifier vanishing at its k-th transfer, for every k, in process and over the simulator's
socket, on both models. Each point checks: exactly one log line with the action's label and
the failing step's name, nothing sent after the failing transfer, no descriptor left open, files
as they were, and a full, correct read after the amplifier is plugged in again
(\`tests/faults/FaultSweepTest.cpp\`).

\`\`\`
$(grep '^sweep ' "$work/sweep.out")
\`\`\`

In all: $failures failure points and $vanishes vanish points, $(seconds sweep) s.

The window's own read on connection, failing and vanishing at each of its transfers on both
models, with the window re-plugged after each and compared control by control with a freshly
connected one (\`tests/faults/tst_window_faults.cpp\`): $(grep -c '^PASS.*connectionRead' "$work/window-faults.out")
rows (model × fault) passed in $(seconds window-faults) s.

The reads the user starts (Microphone Setup, Network Setup and Network Status as they open, the
factory equaliser on a change of the factory column's speaker), failing and vanishing at each
transfer, each followed by a re-plug and a clean run of the same read
(\`tests/faults/tst_dialog_faults.cpp\`): $(grep -c '^PASS.*readFails' "$work/dialog-faults.out")
rows (read × fault) passed in $(seconds dialog-faults) s.

## Hot-plug storm

The main window through 1000 removals and arrivals, after 50 to warm up: events delivered
directly, then the simulator's socket coming and going with the tool's own device watcher
noticing it (\`tests/faults/tst_hotplug_storm.cpp\`). Descriptors must not change; resident
memory may not grow by more than 512 KiB in the \`$figures_preset\` tree measured here (the
\`$fuzz_preset\` tree, the one CI builds, leaves that bound out: AddressSanitizer keeps freed
memory in quarantine, and its leak check stands in). The window ends connected, every control
as a fresh window shows it.

\`\`\`
$(grep '^storm ' "$work/storm.out")
\`\`\`

Both storms: $(seconds storm) s.
SECTION
}

fuzz_section() {
    cat <<SECTION

## Fuzzing

libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer (preset \`$fuzz_preset\`), $fuzz_seconds s
per target from the seed corpus in \`fuzz/corpus/<target>\` (the suite gives each
${suite_fuzz_seconds} s). A finding fails the run.

| target | what it feeds | seeds | executions | per second | coverage | corpus after | findings |
|---|---|---|---|---|---|---|---|
SECTION
    local row fuzzer what log done
    for row in "${fuzz_targets[@]}"; do
        fuzzer="${row%%|*}"
        what="${row#*|}"
        log="$work/$fuzzer.out"
        done=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n1)
        printf '| `%s` | %s | %s | %s | %s | %s | %s | %s |\n' "$fuzzer" "$what" \
            "$(find "$here/fuzz/corpus/$fuzzer" -type f | wc -l)" \
            "$(fuzz_stat "$log" number_of_executed_units)" \
            "$(fuzz_stat "$log" average_exec_per_sec)" \
            "$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$done")" \
            "$(sed -n 's/.*corp: \([0-9]*\)\/.*/\1/p' <<<"$done")" \
            "$(find "$work/findings-$fuzzer" -type f | wc -l)"
    done
}

suite_section() {
    local fuzz_wall
    fuzz_wall=$(( (${#fuzzers[@]} * suite_fuzz_seconds + $(nproc) - 1) / $(nproc) ))
    cat <<SECTION

## What these parts add to \`./zell test\`

| part | time |
|---|---|
| fault sweep (\`tst_fault_sweep\`, five ctest entries that run in parallel) | $(seconds sweep) s in one process |
| window under faults (\`tst_window_faults\`, \`tst_dialog_faults\`) | $(seconds window-faults) s, $(seconds dialog-faults) s |
| hot-plug storm (\`tst_hotplug_storm\`) | $(seconds storm) s |
| fuzzers (label \`long\`, ${suite_fuzz_seconds} s each, $(nproc) at a time; \`ZELL_FUZZ_SECONDS\` changes it, \`ZELL_FUZZ=0\` skips them) | about ${fuzz_wall} s, plus the clang build the first time |
SECTION
}

# Section "## <title>" of the existing report as it is, preceded by a blank line; it says when
# it was measured.
kept_section() {
    echo
    awk -v heading="## $1" '
        $0 == heading { keeping = 1 }
        keeping && /^## / && $0 != heading { keeping = 0 }
        keeping { print }
    ' "$report" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

# Replaces section "## <title>" of the existing report with what `make` prints (appends it when
# the report has none).
refresh_section() {
    local title="$1" make="$2"
    "$make" >"$work/section"
    awk -v section="$work/section" -v heading="## $title" '
        $0 == heading { skipping = 1; while ((getline line < section) > 0) print line; next }
        skipping && /^## / { skipping = 0 }
        !skipping { print }
    ' "$report" >"$work/report"
    grep -qx "## $title" "$report" || cat "$work/section" >>"$work/report"
    cp "$work/report" "$report"
    say "refreshed the $title section of $report"
}

main() {
    case "${1:-}" in
        --check-lists)
            check_lists
            return
            ;;
        --accessibility)
            run_accessibility
            refresh_section Accessibility accessibility_section
            return
            ;;
        --screen-reader)
            run_screen_reader
            refresh_section "What a screen reader says" screen_reader_section
            return
            ;;
        --responsiveness)
            run_responsiveness
            refresh_section Responsiveness responsiveness_section
            return
            ;;
        --keep-responsiveness)
            grep -qx '## Responsiveness' "$report" || { say "$report has no Responsiveness section"; exit 1; }
            kept_responsiveness=1
            ;;
    esac
    build_everything
    run_benchmarks
    run_faults
    run_fuzzers
    run_accessibility
    run_screen_reader
    [ -n "${kept_responsiveness:-}" ] || run_responsiveness
    {
        echo "# Quality figures"
        echo
        echo "<!-- Generated by tools/quality-report.sh; edit the script, not this file. -->"
        echo
        machine_section
        benchmark_section
        fault_section
        fuzz_section
        suite_section
        accessibility_section
        screen_reader_section
        if [ -n "${kept_responsiveness:-}" ]; then
            kept_section Responsiveness
        else
            responsiveness_section
        fi
    } >"$work/new-report"
    mv "$work/new-report" "$report"
    say "wrote $report"
}

main "$@"
