// SPDX-License-Identifier: GPL-3.0-or-later
// zellctl's verbs on amplifiers plugged in-process: output formats, choice of amplifier, failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "CliTestSupport.h"
#include "zell/BuildConfig.h"

namespace zell::cli {
namespace {

// Builds the vendor and product pair as `list` prints it: four lowercase hex digits each, joined
// by a colon, so 0x10C1 ends the text as "10c1". Two 16-bit numbers need nine characters and the
// terminator, which fit in the 16 bytes.
std::string Ids(std::uint16_t product) {
    char text[16];
    std::snprintf(text, sizeof text, "%04x:%04x", AMP_USB_VENDOR_ID, product);
    return text;
}

// The model without the USB input plugged first, the one with it second.
class TwoAmplifiers : public ::testing::Test {
protected:
    // GoogleTest runs this before each test body, so each test starts with two fresh amplifiers.
    // The order matters: `list` must show hid-1 first, while `get` and `set` must pick hid-2
    // although it was plugged second.
    void SetUp() override {
        platform.Plug(without, "hid-1");
        platform.Plug(with, "hid-2");
    }

    // Tests look at these objects after commands that went through the platform. Members are
    // destroyed in reverse order, so the platform goes before the amplifiers plugged into it.
    sim::SimulatedAmplifier without{Model(0x10C1)};
    sim::SimulatedAmplifier with{Model(0x10C2)};
    sim::InProcessHidPlatform platform;
};

// Another HID device beside the amplifiers, as a keyboard would be.
class WithForeignDevice final : public HidPlatform {
public:
    // Holds only a reference, so the wrapped platform must outlive this object.
    explicit WithForeignDevice(HidPlatform& inner) : inner_(inner) {}
    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        inner_.Enumerate(out);
        // One stranger goes before the amplifiers and one after. The first differs by vendor; the
        // second has the amplifiers' vendor ID but a product ID of neither model, so filtering by
        // vendor alone would let it through.
        out.insert(out.begin(), {"hid-kbd", 0x046D, 0xC31C, {}});
        out.push_back({"hid-other", AMP_USB_VENDOR_ID, 0x10C3, {}});
        return true;
    }
    // The extra devices exist only in the enumeration; opening goes straight to the wrapped
    // platform.
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        return inner_.Open(path);
    }

private:
    HidPlatform& inner_;
};

TEST_F(TwoAmplifiers, ListShowsEachAmplifierWithItsModel) {
    WithForeignDevice withKeyboard(platform);
    const Outcome o = Zellctl(withKeyboard, {"list"});
    EXPECT_EQ(o.code, 0);
    // The whole output is compared, so a line for either foreign device would fail the test, as
    // would a change in order.
    EXPECT_EQ(o.out, "hid-1 " + Ids(0x10C1) + " without USB input\nhid-2 " + Ids(0x10C2) +
                         " with USB input\n");
    EXPECT_EQ(o.err, "");
}

// An empty list counts as success with exit code 0, whereas `get` without an amplifier exits with
// 1.
TEST(List, NothingFoundPrintsNothing) {
    sim::InProcessHidPlatform empty;
    const Outcome o = Zellctl(empty, {"list"});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
}

TEST_F(TwoAmplifiers, GetAndSetUseTheModelWithTheUsbInputFirst) {
    const Outcome set = Zellctl(platform, {"set", "32", "D0"});
    EXPECT_EQ(set.code, 0);
    EXPECT_EQ(set.out, "");
    EXPECT_EQ(set.err, "");
    // The byte 0xD0 is 208 unsigned and is held as a signed volume: 208 - 256 = -48.
    EXPECT_EQ(with.State().masterVolume, -48);

    // IDs are accepted in decimal and in hex: 0x20 is the 32 written above. The value comes back
    // in lowercase although it was typed as D0.
    const Outcome get = Zellctl(platform, {"get", "0x20", "1"});
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(get.out, "d0\n");
    EXPECT_EQ(without.State().masterVolume, -24);
    // Each command makes exactly one transfer, with no extra read before or after it.
    EXPECT_EQ(with.TraceSummary(), (std::vector<std::string>{"set 32 d0", "get 32 d0"}));
}

TEST_F(TwoAmplifiers, DeviceOptionChoosesTheAmplifier) {
    // hid-1 is the amplifier that the default choice passes over, so success here depends on the
    // option. The next command checks the spelling with an equals sign.
    EXPECT_EQ(Zellctl(platform, {"--device", "hid-1", "set", "80", "02"}).code, 0);
    EXPECT_EQ(Zellctl(platform, {"--device=hid-1", "set", "90", "0ca5"}).code, 0);
    const Outcome get = Zellctl(platform, {"--device", "hid-1", "get", "90", "2"});
    EXPECT_EQ(get.out, "0ca5\n");
    EXPECT_TRUE(with.Trace().empty());
}

// One failing command: the test's name, the arguments, and the single line expected on standard
// error, without its line end.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    std::string line;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// TwoAmplifiers already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Failure : public TwoAmplifiers, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failure, PrintsTheLogsFailureLineAndExitsWith1) {
    const Outcome o = Zellctl(platform, GetParam().args);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "");
    // An exact match: nothing may be printed besides the failure line.
    EXPECT_EQ(o.err, GetParam().line + "\n");
}

// The number in brackets is the system error code. A length of 65 passes the argument check and
// fails only at the transfer, hence exit code 1 and not the 2 of a usage error. An unknown path
// fails at opening with code 2, unlike a failed search, which gives 20.
INSTANTIATE_TEST_SUITE_P(
    Verbs, Failure,
    ::testing::Values(
        FailureCase{"RefusedRead",
                    {"get", "15", "4"},
                    "Get Report: GenericGetReport failed: A device attached to the system is not "
                    "functioning. (31)"},
        FailureCase{"RefusedWrite",
                    {"set", "1", "0102"},
                    "Set Report: GenericSetReport failed: A device attached to the system is not "
                    "functioning. (31)"},
        FailureCase{"LongerThanTheReport",
                    {"get", "32", "65"},
                    "Get Report: GenericGetReport failed: The supplied user buffer is not valid "
                    "for the requested operation. (1784)"},
        FailureCase{"UnknownDevice",
                    {"--device", "hid-9", "get", "32", "1"},
                    "Get Report: Open failed: The system cannot find the file specified. (2)"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TwoAmplifiers, DeviceOptionRefusesADeviceThatIsNoAmplifier) {
    // This device is plugged in and its path exists, so the refusal must come from its identity. A
    // missing path would give error 2, as in the UnknownDevice case, and not 20.
    sim::AmpVariant foreign;
    foreign.productId = 0x10C3;
    sim::SimulatedAmplifier other(foreign);
    platform.Plug(other, "hid-3");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--device", "hid-3", "set", "32", "d0"},
          std::vector<std::string>{"--device", "hid-3", "reset", "--yes"}}) {
        const Outcome o = Zellctl(platform, args);
        EXPECT_EQ(o.code, 1);
        // Only the tail is searched for, because the text before the colon depends on the verb.
        EXPECT_NE(o.err.find(": FindHidDevice failed: The system cannot find the device "
                             "specified. (20)\n"),
                  std::string::npos)
            << o.err;
    }
    EXPECT_TRUE(other.Trace().empty());
}

// Without a device option zellctl has to search, so the line names FindHidDevice and not the
// opening of a path.
TEST(NoAmplifier, GetNamesTheSearchThatFailed) {
    sim::InProcessHidPlatform empty;
    const Outcome o = Zellctl(empty, {"get", "32", "1"});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err,
              "Get Report: FindHidDevice failed: The system cannot find the device specified. "
              "(20)\n");
}

// The parameter is the argument list itself, without a name or an expected message.
class BadUsage : public TwoAmplifiers,
                 public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(BadUsage, PrintsTheReasonAndTheUsageAndTouchesNoAmplifier) {
    const Outcome o = Zellctl(platform, GetParam());
    // Exit code 2 marks a command line that was refused; 1 is for commands that failed while being
    // carried out.
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.out, "");
    // With a start position of 0, rfind can match only at the very beginning, so this is a "starts
    // with" test.
    EXPECT_EQ(o.err.rfind("zellctl: ", 0), 0U) << o.err;
    EXPECT_NE(o.err.find("Usage: zellctl"), std::string::npos);
    EXPECT_TRUE(with.Trace().empty());
    EXPECT_TRUE(without.Trace().empty());
}

// The values sit just past what is accepted: 256 does not fit in a byte, "0x" has no digits, "1x"
// has a trailing letter, and the value "0" is half a hex byte. No name generator is given, so the
// cases are numbered by position and inserting one renames those after it.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadUsage,
    ::testing::Values(
        std::vector<std::string>{}, std::vector<std::string>{"bogus"},
        std::vector<std::string>{"--frobnicate", "list"}, std::vector<std::string>{"--device"},
        std::vector<std::string>{"--device", "hid-1"}, std::vector<std::string>{"list", "extra"},
        std::vector<std::string>{"get"}, std::vector<std::string>{"get", "32"},
        std::vector<std::string>{"get", "256", "1"}, std::vector<std::string>{"get", "-1", "1"},
        std::vector<std::string>{"get", "32", "0"}, std::vector<std::string>{"get", "32", "1x"},
        std::vector<std::string>{"get", "0x", "1"}, std::vector<std::string>{"set", "32"},
        std::vector<std::string>{"set", "32", "0"}, std::vector<std::string>{"set", "32", "zz"},
        std::vector<std::string>{"set", "32", ""},
        std::vector<std::string>{"set", "32", "d0", "extra"}));

// help2man builds the manual page from this text: a usage line first, then sections.
TEST(Help, ListsVerbsAndSettingsInSectionsOnStandardOutput) {
    // No amplifier is plugged in: the help must work without one.
    sim::InProcessHidPlatform empty;
    const Outcome o = Zellctl(empty, {"--help"});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out.rfind("Usage: zellctl [--device PATH | --all | --file FILE [--model "
                          "usb|no-usb]] VERB [ARGUMENTS]\n",
                          0),
              0U);
    // The leading line break ties each fragment to the start of a line, so a verb mentioned in
    // running text does not count.
    for (const char* line :
         {"\nOptions:\n", "\nVerbs:\n", "\n  list ", "\n  get ID LENGTH ", "\n  set SETTING VALUE ",
          "\n  set ID HEXBYTES ", "\n  reset --yes [--factory] ", "\n  monitor ", "\nSettings:\n",
          "\n  master-volume DB ", "\n  mic eq N gain DB ", "\nExit status:\n",
          "\nExamples:\n  zellctl show\n"}) {
        EXPECT_NE(o.out.find(line), std::string::npos) << line;
    }
}

struct EscapeCase {
    const char* name;
    std::vector<std::string> args;
    std::string shown;  // how the hostile name appears in what zellctl prints
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

// Control characters that a terminal would obey (ESC, BEL, the C1 introducer U+009B) anywhere
// but the line ends.
bool HasTerminalControls(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; 0xC2 would then be negative and pass for a control character
        // below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // In UTF-8 the C1 controls are 0xC2 followed by 0x80 to 0x9F: C2 9B is caught, while C2
        // A0, a no-break space, is not. A tab counts as a control too.
        if ((c < 0x20 && c != '\n') || c == 0x7F || (c == 0xC2 && next >= 0x80 && next < 0xA0)) {
            return true;
        }
    }
    return false;
}

class PrintedText : public ::testing::TestWithParam<EscapeCase> {};

// A file, socket or device name, or an argument, must not recolour or retitle the terminal: every
// line zellctl prints shows control characters escaped, as `monitor` does.
TEST_P(PrintedText, EscapesControlCharacters) {
    const EscapeCase& c = GetParam();
    sim::SimulatedAmplifier amp;
    sim::InProcessHidPlatform platform;
    // ESC ]0; up to BEL is the sequence that sets a terminal's window title.
    platform.Plug(amp, "hid-\x1b]0;owned\x07");
    const Outcome o = Zellctl(platform, c.args);
    // Some cases print to standard output and others to standard error, so both are checked
    // together.
    const std::string printed = o.out + o.err;
    EXPECT_FALSE(HasTerminalControls(printed)) << printed;
    // Dropping the characters is not enough: the name must still appear in its escaped form.
    EXPECT_NE(printed.find(c.shown), std::string::npos) << printed;
}

// `list` quotes paths for a shell, 'hid-' then $'\033' and so on, while the messages use the \x1B
// form. The path with \x9b is split into two literals because a hex escape swallows the digits
// after it, and "2" would become part of it.
INSTANTIATE_TEST_SUITE_P(
    Verbs, PrintedText,
    ::testing::Values(
        EscapeCase{"List", {"list"}, "'hid-'$'\\033'']0;owned'$'\\a' "},
        EscapeCase{"UnknownVerb", {"\x1b[2J"}, "zellctl: unknown verb \\x1B[2J\n"},
        EscapeCase{"UnknownOption", {"--\x1b[2J"}, "zellctl: unknown option --\\x1B[2J\n"},
        EscapeCase{"UnknownSetting", {"set", "\x1b[31m", "1"}, "unknown setting \\x1B[31m"},
        EscapeCase{"SaveIntoAMissingFolder",
                   {"save", "/nonexistent\x1b[2J/amp.ampcfg"},
                   "  Unable to create file: /nonexistent\\x1B[2J/amp.ampcfg was not found.\n"},
        EscapeCase{"LoadOfAMissingFile",
                   {"load",
                    "/nonexistent\xc2\x9b"
                    "2J.ampcfg"},
                   "  Unable to open file: /nonexistent\\xC2\\x9B2J.ampcfg was not found.\n"},
        EscapeCase{"DumpOfAMissingFile",
                   {"dump", "/nonexistent\x07.ampcfg"},
                   "/nonexistent\\x07.ampcfg was not found.\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Help, VersionNamesTheProgramAndItsVersion) {
    sim::InProcessHidPlatform empty;
    const Outcome o = Zellctl(empty, {"--version"});
    EXPECT_EQ(o.code, 0);
    // Built from the build's own constants, so a new version number needs no change here.
    EXPECT_EQ(o.out, "zellctl " + std::to_string(VERSION_MAJOR) + "." +
                         std::to_string(VERSION_MINOR) + "." + std::to_string(VERSION_PATCH) +
                         "\n");
}

}  // namespace
}  // namespace zell::cli
