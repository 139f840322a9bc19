// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ShellQuote.h"

#include <array>
#include <cstdio>

namespace zell::cli {
namespace {

// Characters that mean nothing to a shell anywhere in a word.
bool IsPlain(unsigned char c) {
    constexpr std::string_view PLAIN_MARKS = "%+,-./:@]_";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           PLAIN_MARKS.find(static_cast<char>(c)) != std::string_view::npos || c >= 0x80;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// A control character as the $'...' form writes it.
std::string AnsiCEscape(unsigned char c) {
    struct Named {
        unsigned char c;
        const char* escape;
    };
    static constexpr std::array NAMED{Named{'\a', "\\a"}, Named{'\b', "\\b"}, Named{'\f', "\\f"},
                                      Named{'\n', "\\n"}, Named{'\r', "\\r"}, Named{'\t', "\\t"},
                                      Named{'\v', "\\v"}};
    for (const Named& named : NAMED) {
        if (named.c == c) {
            return named.escape;
        }
    }
    std::array<char, 8> octal{};
    std::snprintf(octal.data(), octal.size(), "\\%03o", static_cast<unsigned>(c));
    return octal.data();
}

}  // namespace

std::string ShellQuoted(std::string_view text) {
    bool plain = !text.empty();
    for (std::size_t i = 0; i < text.size() && plain; ++i) {
        plain = IsPlain(static_cast<unsigned char>(text[i]));
    }
    if (plain) {
        return std::string(text);
    }
    std::string quoted = "'";
    bool inQuotes = true;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsControl(c)) {
            quoted += inQuotes ? "'$'" : "$'";
            quoted += AnsiCEscape(c) + "'";
            inQuotes = false;
            continue;
        }
        if (!inQuotes) {
            quoted += '\'';
            inQuotes = true;
        }
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    if (inQuotes) {
        quoted += '\'';
    }
    // A name that ends in a control character ends in $'...', with no empty '' after it.
    return quoted;
}

}  // namespace zell::cli
