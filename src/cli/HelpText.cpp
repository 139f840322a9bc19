// SPDX-License-Identifier: GPL-3.0-or-later
// zellctl's usage and help texts, built from the verb and setting tables.
#include <string>

#include "NamedSettings.h"
#include "Verb.h"
#include "Zellctl.h"
#include "zell/BuildConfig.h"

namespace zell::cli {
namespace {

constexpr std::size_t SUMMARY_COLUMN = 28;

constexpr std::string_view USAGE_LINE = "Usage: zellctl [--device PATH] VERB [ARGUMENTS]\n";

constexpr std::string_view DESCRIPTION =
    "Configure the Zell audio control module from the command line, with the same exchanges\n"
    "with the amplifier, operation labels and step names as the configuration window.\n";

constexpr std::string_view OPTIONS =
    "Options:\n"
    "  --device PATH             use the amplifier at PATH (a hidraw node, or sim:SOCKET for a\n"
    "                            simulated one); without it, the amplifier the window would\n"
    "                            pick, the model with the USB input first\n"
    "  -h, --help                print this help and exit\n"
    "  --version                 print the version and exit\n";

constexpr std::string_view NOTES =
    "Values are read as the window reads text typed into its edits: DB is a number of dB or\n"
    "-inf, HZ a whole number of hertz, Q and MS decimal numbers; text after the number, such as\n"
    "a unit, is ignored. A volume beyond its slider is set to the slider's end; other values\n"
    "outside their range are refused. N is a band from 1 to 5; TYPE is low-shelf, peak/dip,\n"
    "high-shelf or notch. A band is written whole, as the window holds it: zellctl reads the\n"
    "band first and changes one field. An input level writes the whole mix, with the other\n"
    "inputs at the levels the amplifier holds. Settings whose control the window disables on\n"
    "this amplifier (Dante without the network option, USB on the model without the USB input,\n"
    "the Q of a shelf band, the subwoofer level in Stereo) are refused.\n"
    "\n"
    "show prints one \"NAME: TEXT\" line per setting, the names as set takes them and the texts\n"
    "as the window shows them, including the hidden factory column; --json prints one object\n"
    "with each setting's raw code and text; --mic and --network add the settings of the\n"
    "Microphone Setup, Network Setup and Network Status dialogs.\n"
    "\n"
    "save and load show their progress on a terminal and print the window's success message.\n"
    "A load sends one record every 100 ms; unlike the window, zellctl does not read the\n"
    "settings back afterwards (run show). save --factory writes the factory configuration\n"
    "file. reset asks no question: it sends the reset and reboot codes only with --yes\n"
    "(--factory sends the factory reset code). dump needs no amplifier and prints\n"
    "\"OFFSET NAME (SELECTION): VALUE\" per record; a malformed record ends the listing.\n"
    "monitor prints \"arrival PATH\" or \"removal PATH\" per event until SIGINT or SIGTERM.\n";

constexpr std::string_view EXIT_STATUS =
    "Exit status:\n"
    "  0  done\n"
    "  1  the amplifier or the system failed; the reason is printed as the operation log\n"
    "     would show it\n"
    "  2  the command line was wrong, or asks for what the window would not allow\n";

constexpr std::string_view EXAMPLES =
    "Examples:\n"
    "  zellctl show\n"
    "  zellctl --device sim:/run/user/1000/zell-ampsim/amp.sock show --json\n"
    "  zellctl set master-volume -10.5\n"
    "  zellctl set input analog -6\n"
    "  zellctl set mute master on\n"
    "  zellctl set eq 3 frequency 2500\n"
    "  zellctl set speaker-config 2.1\n"
    "  zellctl set mic hpf off\n"
    "  zellctl save living-room.ampcfg\n"
    "  zellctl load living-room.ampcfg\n"
    "  zellctl dump living-room.ampcfg\n"
    "  zellctl reset --yes\n";

// "  synopsis   summary", the summary on a line of its own when the synopsis is too long.
std::string Row(const std::string& synopsis, std::string_view summary) {
    std::string row = "  " + synopsis;
    if (row.size() + 2 > SUMMARY_COLUMN) {
        row += '\n';
        row.append(SUMMARY_COLUMN, ' ');
    } else {
        row.resize(SUMMARY_COLUMN, ' ');
    }
    return row.append(summary).append("\n");
}

std::string Synopsis(const Verb& verb) {
    std::string synopsis(verb.name);
    if (!verb.arguments.empty()) {
        synopsis.append(" ").append(verb.arguments);
    }
    return synopsis;
}

}  // namespace

std::string ZellctlUsage() {
    std::string usage(USAGE_LINE);
    for (const Verb& verb : Verbs()) {
        usage += "  zellctl [--device PATH] " + Synopsis(verb) + '\n';
    }
    return usage + "Try 'zellctl --help' for more information.\n";
}

std::string ZellctlHelp() {
    std::string help(USAGE_LINE);
    help.append(DESCRIPTION).append("\n").append(OPTIONS).append("\nVerbs:\n");
    for (const Verb& verb : Verbs()) {
        help += Row(Synopsis(verb), verb.summary);
    }
    help += "\nSettings:\n";
    for (const NamedSetting& setting : NamedSettings()) {
        help +=
            Row(std::string(setting.name) + ' ' + std::string(setting.valueHelp), setting.summary);
    }
    help.append("\n").append(NOTES).append("\n").append(EXIT_STATUS).append("\n");
    return help.append(EXAMPLES);
}

std::string ZellctlVersion() {
    return "zellctl " + std::to_string(VERSION_MAJOR) + '.' + std::to_string(VERSION_MINOR) + '.' +
           std::to_string(VERSION_PATCH);
}

}  // namespace zell::cli
