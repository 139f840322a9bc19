// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampsim/SimOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace zell::sim {

// Turns the simulator's command line into a SimOptions and holds the text for --help.
// ParseSimOptions goes through the arguments from left to right, finds each name in the OPTIONS
// table and hands the value to that row's function, which checks and stores it. Those functions
// answer only true or false; the sentence for the user is made in ParseSimOptions. The first bad
// argument ends the parse, but what was stored before it stays, so the options count only when the
// result is true. A new option needs a row in the table and its lines in this text.
const char* const SIM_USAGE =
    "Usage: zell-ampsim [options]\n"
    "Simulates one amplifier on a socket that the configuration tool finds as a device.\n"
    "\n"
    "  --product 0x10C2|0x10C1   model with (0x10C2, default) or without the USB input\n"
    "  --no-network              without the network option\n"
    "  --report-length N         feature report length, report id included (default 65)\n"
    "  --firmware MAJOR.MINOR    firmware version (default 1.5)\n"
    "  --model-name TEXT         model name, at most 12 characters (default ZELL-A2100)\n"
    "  --name NAME               socket name: NAME.sock in the simulator directory (default amp)\n"
    "  --serial TEXT             HID serial number, up to 64 letters, digits, '-', '_' or '.'\n"
    "                            (default: the NAME)\n"
    "  --trace FILE              append one line per exchange to FILE\n"
    "  --fail-at N[:CODE]        fail the N-th exchange with CODE, decimal or 0x-hexadecimal\n"
    "                            (default 1117)\n"
    "  --vanish-after K          the device disappears after K exchanges\n"
    "  --latency-ms MS           answer every exchange MS milliseconds late\n"
    "  --answer-as-report ID     answer every read with report ID's id in the frame, as a\n"
    "                            device that mixes up its replies\n"
    "  --uhid                    appear to the kernel as a USB HID device through /dev/uhid\n"
    "                            instead of on a socket (needs the uhid module and write\n"
    "                            access to /dev/uhid)\n"
    "  --help                    show this text\n"
    "\n"
    "The simulator directory is $ZELL_SIM_DIR, else $XDG_RUNTIME_DIR/zell-ampsim, else\n"
    "$HOME/.cache/zell-ampsim; it must be the user's own folder, mode 0700, not a link.\n"
    "The first line printed is the device path, sim:<socket>, or with --uhid the hidraw node\n"
    "the kernel made (/dev/hidrawN). The tool waits 2 s at most for an answer on the socket,\n"
    "the kernel 5 s through uhid: a longer latency fails the exchange there.\n"
    "Writes that land on what another connection selected are marked \"crossed\" in the trace.\n"
    "SIGTERM or SIGINT ends the simulator and removes its socket or its uhid device.\n";

namespace {

// Accepts the text only if from_chars uses all of it and the value lies in low to high, both
// included. Empty text, "12a", "+5" and " 5" all give nullopt, and so does a number too large for
// long. A 0x prefix is not understood even with base 16, so callers cut it off first.
std::optional<long> Number(std::string_view text, long low, long high, int base = 10) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// 0x10C2 and 4290 name the same product. 10C2 without the prefix is refused, because it is read as
// decimal and stops at the C.
bool Product(std::string_view v, SimOptions& o) {
    const bool hex = v.starts_with("0x") || v.starts_with("0X");
    const auto id = hex ? Number(v.substr(2), 0, 0xFFFF, 16) : Number(v, 0, 0xFFFF);
    if (!id || (*id != 0x10C2 && *id != 0x10C1)) {
        return false;
    }
    o.variant.productId = static_cast<std::uint16_t>(*id);
    return true;
}

// The least length of 2 leaves room for the report id and one byte of data. A refused value leaves
// the old length in place.
bool ReportLength(std::string_view v, SimOptions& o) {
    const auto n = Number(v, 2, 4096);
    if (n) {
        o.variant.reportLength = static_cast<std::size_t>(*n);
    }
    return n.has_value();
}

// Splits at the first dot: 1.5 gives 1 and 5, 1.05 gives the same, and 1.2.3 is refused because
// "2.3" is not a number. Both parts are checked before either is stored, and the limit of 255
// makes them fit a byte.
bool Firmware(std::string_view v, SimOptions& o) {
    const std::size_t dot = v.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const auto major = Number(v.substr(0, dot), 0, 255);
    const auto minor = Number(v.substr(dot + 1), 0, 255);
    if (!major || !minor) {
        return false;
    }
    o.variant.firmwareMajor = static_cast<std::uint8_t>(*major);
    o.variant.firmwareMinor = static_cast<std::uint8_t>(*minor);
    return true;
}

// The limit counts bytes, so a letter outside ASCII uses up more than one of the 12.
bool ModelName(std::string_view v, SimOptions& o) {
    if (v.empty() || v.size() > 12) {
        return false;
    }
    o.variant.modelName = std::string(v);
    return true;
}

// Letters, digits, '-', '_' and '.', at most 64 of them, not starting with '.'.
bool SafeName(std::string_view v) {
    // Compares with fixed ranges and not with isalnum, so the result doesn't depend on the locale
    // and bytes outside ASCII are refused.
    const bool safe = std::all_of(v.begin(), v.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
    // all_of is true for empty text, so emptiness needs its own test, and it must come before
    // front(), which is undefined on an empty view.
    return !v.empty() && v.size() <= 64 && v.front() != '.' && safe;
}

// A socket name stays inside the simulator directory.
bool Name(std::string_view v, SimOptions& o) {
    // With no slash and no leading dot allowed, neither "../amp" nor ".." gets through.
    if (!SafeName(v)) {
        return false;
    }
    o.name = std::string(v);
    return true;
}

// A serial number that scripts can pass on a command line and the kernel can keep (uhid keeps 64
// bytes of it).
bool Serial(std::string_view v, SimOptions& o) {
    if (!SafeName(v)) {
        return false;
    }
    o.serial = std::string(v);
    return true;
}

// Refuses only an empty path; whether the file can be opened does not show here.
bool Trace(std::string_view v, SimOptions& o) {
    o.tracePath = std::string(v);
    return !v.empty();
}

// "3" sets failAt to 3 and leaves failCode alone, "3:0x1F" also sets failCode to 31, and "3:" is
// refused because no number follows the colon. failAt is stored before the code is checked.
bool FailAt(std::string_view v, SimOptions& o) {
    const std::size_t colon = v.find(':');
    // Without a colon, substr gets npos as its length and takes the whole text. The upper limit
    // keeps the count within a 32-bit int.
    const auto n = Number(v.substr(0, colon), 1, 1'000'000'000);
    if (!n) {
        return false;
    }
    o.failAt = static_cast<int>(*n);
    if (colon == std::string_view::npos) {
        return true;
    }
    // Result codes that wrap a system error read best in hexadecimal (0x80070005).
    const std::string_view text = v.substr(colon + 1);
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    // Zero is refused, as it is the code for success and could not stand for a failure.
    const auto code =
        hex ? Number(text.substr(2), 1, 0xFFFFFFFFL, 16) : Number(text, 1, 0xFFFFFFFFL);
    if (code) {
        o.failCode = static_cast<ErrorCode>(*code);
    }
    return code.has_value();
}

// Zero is allowed here, unlike in --fail-at, which counts exchanges from 1.
bool VanishAfter(std::string_view v, SimOptions& o) {
    const auto k = Number(v, 0, 1'000'000'000);
    if (k) {
        o.vanishAfter = static_cast<int>(*k);
    }
    return k.has_value();
}

bool Latency(std::string_view v, SimOptions& o) {
    const auto ms = Number(v, 0, 60'000);
    if (ms) {
        o.latencyMs = static_cast<int>(*ms);
    }
    return ms.has_value();
}

// The id has to be decimal, as no 0x prefix is cut off here; 255 is the largest that fits the
// byte.
bool AnswerAsReport(std::string_view v, SimOptions& o) {
    const auto id = Number(v, 0, 255);
    if (id) {
        o.answerAsReport = static_cast<std::uint8_t>(*id);
    }
    return id.has_value();
}

struct Option {
    std::string_view name;
    // When false, ParseSimOptions refuses "--uhid=1" and leaves the next argument to be read as an
    // option.
    bool takesValue;
    // Returns false for a value it refuses, which ends the parse. A plain function pointer, so a
    // lambda in the table can't capture anything.
    bool (*apply)(std::string_view value, SimOptions& options);
};

// The size has to match the rows: one row too many does not compile, while one too few would leave
// an entry with an empty name and a null apply.
constexpr std::array<Option, 14> OPTIONS{{
    {"--product", true, Product},
    {"--no-network", false,
     [](std::string_view, SimOptions& o) {
         o.variant.networkOption = false;
         return true;
     }},
    {"--report-length", true, ReportLength},
    {"--firmware", true, Firmware},
    {"--model-name", true, ModelName},
    {"--name", true, Name},
    {"--serial", true, Serial},
    {"--trace", true, Trace},
    {"--fail-at", true, FailAt},
    {"--vanish-after", true, VanishAfter},
    {"--latency-ms", true, Latency},
    {"--answer-as-report", true, AnswerAsReport},
    {"--uhid", false,
     [](std::string_view, SimOptions& o) {
         o.uhid = true;
         return true;
     }},
    {"--help", false,
     [](std::string_view, SimOptions& o) {
         // Only sets a flag; the parse goes on, so a bad argument after --help still gives an
         // error.
         o.help = true;
         return true;
     }},
}};

}  // namespace

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options,
                     std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Splits at the first equals sign only, so --trace=a=b gives the value "a=b". An argument
        // without the leading dashes stays whole and is then reported as unknown.
        if (const std::size_t eq = arg.find('=');
            arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const auto* option = std::find_if(OPTIONS.begin(), OPTIONS.end(),
                                          [&](const Option& o) { return o.name == arg; });
        if (option == OPTIONS.end()) {
            error = "unknown option " + std::string(args[i]);
            return false;
        }
        // Has to come before the value is fetched, since the ++i below would otherwise step past
        // the end of args.
        if (option->takesValue && !inlineValue && i + 1 >= args.size()) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        if (!option->takesValue && inlineValue) {
            error = std::string(arg) + " takes no value";
            return false;
        }
        // A value after the equals sign wins; otherwise ++i takes the next argument, so that the
        // loop doesn't read it again as an option. It is taken whatever it looks like: "--name
        // --uhid" names the socket "--uhid".
        const std::string_view value =
            option->takesValue ? (inlineValue ? *inlineValue : std::string_view(args[++i])) : "";
        // An option given twice is applied twice, so "--name a --name b" ends with b.
        if (!option->apply(value, options)) {
            error = "bad value for " + std::string(arg) + ": " + std::string(value);
            return false;
        }
    }
    return true;
}

}  // namespace zell::sim
