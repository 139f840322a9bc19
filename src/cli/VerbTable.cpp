// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtGlobal>
#include <array>

#include "cli/Verb.h"

namespace zell::cli {
namespace {

// The summaries are marked for the catalogue; names and arguments are typed as they stand.
constexpr std::array VERBS{
    Verb{"list", "[--json]",
         QT_TRANSLATE_NOOP("zellctl",
                           "one line per amplifier: path, vendor:product, model, serial number"),
         RunList},
    Verb{"show", "[--json] [--mic] [--network]",
         QT_TRANSLATE_NOOP("zellctl", "read every setting as the window does and print it"),
         RunShow},
    Verb{"get", "ID LENGTH",
         QT_TRANSLATE_NOOP("zellctl",
                           "read feature report ID and print LENGTH payload bytes in hex"),
         RunGet},
    Verb{"set", "SETTING VALUE",
         QT_TRANSLATE_NOOP("zellctl", "change a setting as the window does (see Settings)"),
         RunSet},
    Verb{"set", "ID HEXBYTES",
         QT_TRANSLATE_NOOP("zellctl",
                           "write feature report ID with the payload HEXBYTES (e.g. 0c00)"),
         RunSet},
    Verb{"save", "FILE [--factory]",
         QT_TRANSLATE_NOOP("zellctl", "save the amplifier's configuration to FILE"), RunSave},
    Verb{"load", "FILE",
         QT_TRANSLATE_NOOP("zellctl", "load the configuration file FILE into the amplifier"),
         RunLoad},
    Verb{"reset", "--yes [--factory]",
         QT_TRANSLATE_NOOP("zellctl", "reset the amplifier to factory default settings"), RunReset},
    Verb{"dump", "FILE",
         QT_TRANSLATE_NOOP("zellctl", "decode the configuration file FILE, one line per record"),
         RunDump},
    Verb{"diff", "A B [--json]",
         QT_TRANSLATE_NOOP("zellctl", "compare two configuration files setting by setting"),
         RunDiff},
    Verb{"diff", "FILE [--json]",
         QT_TRANSLATE_NOOP("zellctl",
                           "compare FILE with the amplifier's configuration, read as a save "
                           "reads it"),
         RunDiff},
    Verb{"eq-response", "[--mic] [--measurement FILE [--range 40-16000]] [--json]",
         QT_TRANSLATE_NOOP("zellctl",
                           "print the equaliser's response curve, as the window's EQ Response "
                           "view draws it"),
         RunEqResponse},
    Verb{"eq", "fit MEASUREMENT [FIT OPTIONS]",
         QT_TRANSLATE_NOOP("zellctl",
                           "choose the five bands that bring a measurement closest to a target"),
         RunEq},
    Verb{"eq", "import FILE [--mic]",
         QT_TRANSLATE_NOOP("zellctl",
                           "write a filter set (\"Filter 1: ON PK Fc 100 Hz ...\") into the bands"),
         RunEq},
    Verb{"eq", "export [--mic]",
         QT_TRANSLATE_NOOP("zellctl", "print the bands as such a filter set"), RunEq},
    Verb{"monitor", "",
         QT_TRANSLATE_NOOP("zellctl", "print device arrivals and removals until interrupted"),
         RunMonitor},
};

}  // namespace

// Hands out the table above as a read-only view; the array lives as long as the process, so the
// span stays valid. RunZellctl takes the first row whose name equals the typed verb and calls its
// function. Rows that share a name must therefore share the function, which has to tell the forms
// apart itself: "set" always finds the SETTING VALUE row, even when an ID and HEXBYTES were typed.
// The array's size follows from its rows. QT_TRANSLATE_NOOP only marks a summary, so the text
// handed out here is the untranslated source, to be looked up in a catalogue before it is printed.
std::span<const Verb> Verbs() {
    return VERBS;
}

}  // namespace zell::cli
