// SPDX-License-Identifier: GPL-3.0-or-later
// list's paths as shell words: what a shell reads back is the path, one word, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "SimProcess.h"
#include "cli/ShellQuote.h"

namespace zell::cli {
namespace {

TEST(ShellQuoted, QuotesOnlyWhatAShellWouldReadOtherwise) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"/dev/hidraw3", "/dev/hidraw3"},
        {"sim:/run/zell/amp-1.sock", "sim:/run/zell/amp-1.sock"},
        {"ROOM_1,a+b@c%d", "ROOM_1,a+b@c%d"},
        {"", "''"},
        {"room 101", "'room 101'"},
        {"it's", "'it'\\''s'"},
        {"$HOME;rm *", "'$HOME;rm *'"},
        {"~user", "'~user'"},
        {"a\nb", "'a'$'\\n''b'"},
        {"\x1b[2J", "''$'\\033''[2J'"},
        {"end\t", "'end'$'\\t'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellQuoted(c.text), c.quoted) << c.text;
    }
}

// What bash makes of the quoted word in a script: the number of words, ':', the first word.
std::string ReadByShell(const testproc::TempDir& dir, const std::string& word) {
    const std::string script = dir.Path() + "/read.sh";
    {
        std::ofstream file(script, std::ios::trunc);
        file << "set -- " << word << "\nprintf '%s:%s' \"$#\" \"$1\"\n";
    }
    const std::string command = "bash " + ShellQuoted(script);
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string read;
    for (int c = 0; pipe && (c = std::fgetc(pipe.get())) != EOF;) {
        read.push_back(static_cast<char>(c));
    }
    return read;
}

TEST(ShellQuoted, AShellReadsBackTheTextAsOneWord) {
    const testproc::TempDir dir;
    for (const std::string text : {"room 101/amp", "a'b\"c\\d", "tab\there", "new\nline",
                                   "$(touch x)`y`", "*?[a]", "caf\xc3\xa9 #1", "\x01\x7f"}) {
        EXPECT_EQ(ReadByShell(dir, ShellQuoted(text)), "1:" + text) << ShellQuoted(text);
    }
}

}  // namespace
}  // namespace zell::cli
