// SPDX-License-Identifier: GPL-3.0-or-later
// zellctl's usage and help texts, built from the verb and setting tables.
#include <algorithm>
#include <array>
#include <string>

#include "cli/Catalogue.h"
#include "cli/NamedSettings.h"
#include "cli/Verb.h"
#include "cli/Zellctl.h"
#include "zell/BuildConfig.h"

namespace zell::cli {
namespace {

// Builds the texts zellctl prints about itself: a short usage, the full help and the version. The
// prose constants are only marked for translation here; they are looked up in the caller's
// Catalogue when a text is built. Rows for verbs and settings come from Verbs() and
// NamedSettings(), so a new table entry shows up without a change to the layout code. Row sets an
// entry in two columns and hands its summary to Wrapped, which measures words with Columns.
// Nothing is kept between calls.
constexpr std::size_t SUMMARY_COLUMN = 28;

// Shared by the short usage and the full help. It is printed as it stands, without Wrapped, so a
// translation has to keep the newline at its end.
constexpr std::string_view USAGE_LINE = QT_TRANSLATE_NOOP(
    "zellctl",
    "Usage: zellctl [--device PATH | --all | --file FILE [--model usb|no-usb]] VERB [ARGUMENTS]\n");

// Counted in characters, and one less than the usual 80-column terminal. Only Wrapped applies it:
// the usage lines, EXIT_STATUS and EXAMPLES keep the line breaks written in them.
constexpr std::size_t LINE_WIDTH = 79;

// One paragraph without line breaks. Wrapped sets them after translation, because a translated
// sentence breaks at other places than the English one.
constexpr std::string_view DESCRIPTION = QT_TRANSLATE_NOOP(
    "zellctl",
    "Configure the Zell audio control module from the command line, with the same exchanges "
    "with the amplifier, operation labels and step names as the configuration window.");

// Both views point at string literals, which live as long as the program, so the table can be
// constexpr and holds no copies of the text.
struct Option {
    // What the user types, the same in every language: ZellctlHelp passes it to Row without
    // translating it.
    std::string_view synopsis;
    // The English source text; ZellctlHelp translates it while building the row.
    std::string_view summary;
};

// The rows are printed in this order. The array takes its length from its entries, so adding an
// option needs no count to be updated.
constexpr std::array OPTIONS{
    Option{
        "--device PATH",
        QT_TRANSLATE_NOOP(
            "zellctl",
            "use the amplifier at PATH (a hidraw node, or sim:SOCKET for a simulated one); "
            "without it, the amplifier the window would pick, the model with the USB input first")},
    Option{"--device serial:XYZ",
           QT_TRANSLATE_NOOP("zellctl",
                             "use the amplifier whose serial number is XYZ, as list shows it")},
    Option{"--all",
           QT_TRANSLATE_NOOP(
               "zellctl",
               "run the verb on every attached amplifier in turn, in the order of list, each line "
               "prefixed with the amplifier's path and serial number, or with --json one JSON "
               "object per amplifier per line (path, serial, exit, result, errors); the exit "
               "status is the highest of them (diff without any amplifier: 2), and a last line "
               "names the amplifiers that differ or failed")},
    Option{"--file FILE",
           QT_TRANSLATE_NOOP(
               "zellctl",
               "act on the configuration file FILE as on an amplifier of the model it was saved "
               "from; a verb that changes a setting rewrites FILE with the safe save of save")},
    Option{"--model usb|no-usb",
           QT_TRANSLATE_NOOP(
               "zellctl",
               "with --file: the model the file is for (with or without the USB input); FILE is "
               "then created when it does not exist")},
    Option{"-h, --help", QT_TRANSLATE_NOOP("zellctl", "print this help and exit")},
    Option{"--version", QT_TRANSLATE_NOOP("zellctl", "print the version and exit")},
};

// Each entry becomes one wrapped paragraph with an empty line before it. The count has to follow
// the entries: one too small does not compile, while one too large leaves empty views at the end,
// which the help would go through as further notes.
constexpr std::array<std::string_view, 10> NOTES{
    QT_TRANSLATE_NOOP(
        "zellctl",
        "Values are read as the window reads text typed into its edits: DB is a number of dB or "
        "-inf, HZ a whole number of hertz, Q and MS decimal numbers; text after the number, such "
        "as a unit, is ignored. A volume beyond its slider is set to the slider's end; other "
        "values outside their range are refused. N is a band from 1 to 5; TYPE is low-shelf, "
        "peak/dip, high-shelf or notch. A band is written whole, as the window holds it: zellctl "
        "reads the band first and changes one field. An input level writes the whole mix, with "
        "the other inputs at the levels the amplifier holds. Settings whose control the window "
        "disables on this amplifier (Dante without the network option, USB on the model without "
        "the USB input, the Q of a shelf band, the subwoofer level in Stereo) are refused."),
    QT_TRANSLATE_NOOP(
        "zellctl",
        "show prints one \"NAME: TEXT\" line per setting, the names as set takes them and the "
        "texts as the window shows them, including the hidden factory column; --json prints one "
        "object with each setting's raw code and text; --mic and --network add the settings of "
        "the Microphone Setup, Network Setup and Network Status dialogs."),
    QT_TRANSLATE_NOOP(
        "zellctl",
        "save and load show their progress on a terminal and print the window's success message. "
        "A load sends one record every 100 ms; unlike the window, zellctl does not read the "
        "settings back afterwards (run show). save --factory writes the factory configuration "
        "file. reset asks no question: it sends the reset and reboot codes only with --yes "
        "(--factory sends the factory reset code)."),
    QT_TRANSLATE_NOOP(
        "zellctl",
        "dump needs no amplifier and prints \"OFFSET NAME (SELECTION): VALUE\" per record; a "
        "malformed record ends the listing. monitor prints \"arrival PATH\" or \"removal PATH\" "
        "per event until SIGINT or SIGTERM."),
    QT_TRANSLATE_NOOP(
        "zellctl",
        "diff prints one \"NAME: A \u2192 B\" line per setting that differs, by the names and "
        "texts of "
        "show, \"(none)\" where a side holds no record of it; records no name expresses follow as "
        "\"REPORT (SELECTION): A \u2192 B\" in hexadecimal. With one FILE it reads the amplifier's "
        "configuration as save does (save --factory for a factory file) and writes no file. Both "
        "files must be of one kind. Its exit status is that of diff(1): 0 equal, 1 different, 2 "
        "not compared (a file that is malformed or of the other kind, or the amplifier failed); "
        "nothing is sent to the amplifier before every file has been read."),
    QT_TRANSLATE_NOOP(
        "zellctl",
        "With --file, the file is replayed into an amplifier model inside zellctl, with the "
        "network "
        "option, and every verb but list, monitor and dump acts on it as on an attached amplifier, "
        "without the pauses between records. The file is written only when the verb succeeded and "
        "the configuration it holds changed; a file that is malformed or truncated is refused and "
        "left as it was. reset --yes with --file and --model creates a file of the factory "
        "defaults."),
    QT_TRANSLATE_NOOP(
        "zellctl",
        "With --all, list's amplifiers are visited one after the other; a signal that stops a save "
        "or load on one ends the round. --all load FILE followed by --all diff FILE checks that "
        "every amplifier holds FILE. A file of the model with the USB input is refused by the "
        "model without it before anything is sent."),
    QT_TRANSLATE_NOOP(
        "zellctl",
        "eq-response prints \"FREQUENCY Hz: GAIN dB\" at 481 frequencies from 20 Hz to 20000 Hz, "
        "log spaced, for the speaker equaliser (or with --mic the microphone equaliser behind its "
        "high-pass filter, taken to be a second-order Butterworth) as the amplifier holds it, "
        "computed from standard filter shapes at 48 kHz like the window's EQ Response view. With "
        "--measurement FILE it prints what the measurement would read with that equaliser in the "
        "path, where the measurement reaches, normalised to its mean level over --range."),
    QT_TRANSLATE_NOOP(
        "zellctl",
        "eq fit MEASUREMENT [--target flat|FILE] [--range 40-16000] [--max-boost 6] [--mic] "
        "[--apply | --json] reads a measurement (REW's text export, or a table of frequency and "
        "level) "
        "normalised to its mean level over --range, and chooses the five bands, each with its "
        "type, frequency, Q in tenths and gain in half dB, that bring it closest to the target "
        "(flat, or a FILE of the same form) over that range. It prints the bands and the RMS and "
        "largest deviation before and after, and takes the measurement to be made with the "
        "equaliser flat. Together the bands never boost by more than --max-boost: boosting into "
        "a room's null only wastes headroom, as the reflection that cancels the sound there "
        "cancels the boost too. --apply writes the bands as their controls would."),
    QT_TRANSLATE_NOOP(
        "zellctl",
        "eq import FILE writes a filter set as room measurement and equaliser programs exchange "
        "it (\"Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41\", with PK, LS/LSC, HS/HSC, NO and "
        "their variants) into the speaker (or with --mic the microphone) bands. A set the bands "
        "can hold is written exactly, rounded to their steps, each rounding printed; one with "
        "more than five filters, or types or values the bands lack, is drawn as a curve, the "
        "bands are fitted to it and the error is printed. eq export prints the bands in that "
        "form, shelves as LSC/HSC with their Q, so that an export imports back unchanged."),
};

// Laid out by hand, with continuation lines indented under their text, and therefore not passed
// through Wrapped, which knows nothing of line breaks inside a text. A translation has to bring
// its own breaks and indentation.
constexpr std::string_view EXIT_STATUS = QT_TRANSLATE_NOOP(
    "zellctl",
    "Exit status:\n"
    "  0  done\n"
    "  1  the amplifier or the system failed; the reason is printed as the operation\n"
    "     log would show it\n"
    "  2  the command line was wrong, or asks for what the window would not allow\n"
    "  129, 130, 143\n"
    "     save or load stopped by SIGHUP, SIGINT or SIGTERM after the record on its way;\n"
    "     a save then leaves the file as it was, a load the records sent so far\n"
    "  diff exits as diff(1) does: 0 equal, 1 different, 2 not compared\n");

// Kept apart from the commands below it so that only the heading is translated.
constexpr std::string_view EXAMPLES_HEADING = QT_TRANSLATE_NOOP("zellctl", "Examples:\n");

// Commands, the same in every language.
constexpr std::string_view EXAMPLES =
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
    "  zellctl diff living-room.ampcfg\n"
    "  zellctl diff monday.ampcfg friday.ampcfg --json\n"
    "  zellctl eq-response --mic\n"
    "  zellctl eq fit room.txt --range 30-300 --max-boost 3 --apply\n"
    "  zellctl eq export > bands.txt && zellctl eq import bands.txt --mic\n"
    "  zellctl reset --yes\n"
    "  zellctl --file site.ampcfg set master-volume -20\n"
    "  zellctl --file new.ampcfg --model usb reset --yes\n"
    "  zellctl --all load site.ampcfg && zellctl --all diff site.ampcfg\n"
    "  zellctl --device serial:ROOM-1 show\n";

// How many columns `text` takes on a terminal: one per character of its UTF-8, whatever the
// number of bytes that spell the character.
std::size_t Columns(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped; every other byte
    // starts one. The arrow in the diff note is the three bytes E2 86 92: only E2 is counted,
    // which gives one column.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

// `text` broken into lines of at most LINE_WIDTH characters, each but the first starting with
// `indent` blanks; the first continues a line that already holds `used` characters.
std::string Wrapped(std::string_view text, std::size_t indent, std::size_t used) {
    std::string wrapped;
    std::size_t column = used;
    // One word per round, split at blanks only. Two blanks in a row yield an empty word, so within
    // a line both are kept; a single blank at the very end of the text is dropped.
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        // The last word has no blank after it. Without this case npos + 1 would wrap round to 0,
        // the text would never get shorter and the loop would not end.
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        const std::size_t width = Columns(word);
        // The 1 is the blank before the word. At column 70 a word of 8 ends at 79 and stays, while
        // one of 9 would reach 80 and moves to the next line. The first test leaves a word that is
        // too long for any line whole, instead of putting an empty line before it.
        if (column > indent && column + 1 + width > LINE_WIDTH) {
            wrapped.append("\n").append(indent, ' ');
            column = indent;
        } else if (column > indent) {
            // Reached only when the line already holds a word. At the indent itself neither branch
            // runs, so no line starts with an extra blank.
            wrapped += ' ';
            ++column;
        }
        wrapped += word;
        column += width;
    }
    // The newline is part of the result even for an empty text, so callers add another one only
    // where they want an empty line.
    return wrapped + '\n';
}

// "  synopsis   summary", the summary on a line of its own when the synopsis is too long.
std::string Row(std::string_view synopsis, std::string_view summary) {
    std::string row = "  " + std::string(synopsis);
    // The 2 keeps at least two blanks between the columns. A synopsis of 24 characters makes a row
    // of 26 and just fits; one of 25 gives 27 + 2 = 29, more than 28, and sends the summary to the
    // next line. The size is in bytes, which equals columns for a plain ASCII synopsis.
    if (row.size() + 2 > SUMMARY_COLUMN) {
        row += '\n';
        row.append(SUMMARY_COLUMN, ' ');
    } else {
        // Pads with blanks. The test above guarantees that the row is shorter than the column, so
        // this never cuts the synopsis.
        row.resize(SUMMARY_COLUMN, ' ');
    }
    // Either branch leaves the cursor at SUMMARY_COLUMN, so it is passed both as the indent and as
    // the width already used. That makes the first word start without a blank and leaves 79 - 28 =
    // 51 columns for the summary.
    return row + Wrapped(summary, SUMMARY_COLUMN, SUMMARY_COLUMN);
}

// Used by both the usage and the help, so a verb reads the same in each. A verb without arguments
// gets no trailing blank.
std::string Synopsis(const Verb& verb) {
    std::string synopsis(verb.name);
    if (!verb.arguments.empty()) {
        synopsis.append(" ").append(verb.arguments);
    }
    return synopsis;
}

}  // namespace

// The short text: the general line, one line per verb in table order, and a pointer to the full
// help. The verb lines are neither wrapped nor translated.
std::string ZellctlUsage(const Catalogue& texts) {
    std::string usage = texts.Tr(USAGE_LINE);
    for (const Verb& verb : Verbs()) {
        usage += "  zellctl [--device PATH] " + Synopsis(verb) + '\n';
    }
    // The command is filled in for %1 rather than written into the sentence, so a translation
    // cannot alter it.
    return usage + texts.Tr(QT_TRANSLATE_NOOP("zellctl", "Try '%1' for more information.\n"),
                            "zellctl --help");
}

// The sections follow each other in a fixed order, from usage to examples. Every piece ends with
// its own newline, so each "\n" appended before a heading or a note produces the empty line
// between sections.
std::string ZellctlHelp(const Catalogue& texts) {
    std::string help = texts.Tr(USAGE_LINE);
    help.append(Wrapped(texts.Tr(DESCRIPTION), 0, 0))
        .append("\n")
        .append(texts.Tr(QT_TRANSLATE_NOOP("zellctl", "Options:")))
        .append("\n");
    for (const Option& option : OPTIONS) {
        help += Row(option.synopsis, texts.Tr(option.summary));
    }
    help.append("\n").append(texts.Tr(QT_TRANSLATE_NOOP("zellctl", "Verbs:"))).append("\n");
    for (const Verb& verb : Verbs()) {
        help += Row(Synopsis(verb), texts.Tr(verb.summary));
    }
    help.append("\n").append(texts.Tr(QT_TRANSLATE_NOOP("zellctl", "Settings:"))).append("\n");
    for (const NamedSetting& setting : NamedSettings()) {
        // The views are copied into strings because string_view has no operator+ for joining them.
        // The blank is added even when valueHelp is empty, and then merges into the padding of the
        // row.
        help += Row(std::string(setting.name) + ' ' + std::string(setting.valueHelp),
                    texts.Tr(setting.summary));
    }
    for (const std::string_view note : NOTES) {
        help.append("\n").append(Wrapped(texts.Tr(note), 0, 0));
    }
    // EXIT_STATUS already ends its last line, so the extra newline is the empty line before the
    // examples.
    help.append("\n").append(texts.Tr(EXIT_STATUS)).append("\n");
    return help.append(texts.Tr(EXAMPLES_HEADING)).append(EXAMPLES);
}

// Returned without a newline, unlike the usage and the help, which end with one.
std::string ZellctlVersion() {
    return "zellctl " + std::to_string(VERSION_MAJOR) + '.' + std::to_string(VERSION_MINOR) + '.' +
           std::to_string(VERSION_PATCH);
}

}  // namespace zell::cli
