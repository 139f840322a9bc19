// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextEscapes.h"

#include <cstdio>

namespace zell::cli {
namespace {

// Turns bytes into text that a terminal or a JSON reader can take, one byte at a time and without
// state between calls. DisplayText and JsonString read each byte as a Latin-1 character: controls
// go through Escaped, the rest through AppendUtf8. WithoutControls takes text that is already
// encoded and copies its high bytes untouched. All three also escape the backslash, so that an
// escape in the result cannot be mistaken for the same characters in the input.
bool IsControl(unsigned char c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

void AppendUtf8(std::string& out, unsigned char c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return;
    }
    // Latin-1 codes equal the Unicode code points, so two bytes are enough: 0xE9 gives 0xC0 | 3 =
    // 0xC3 and 0x80 | 0x29 = 0xA9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

std::string Escaped(const char* format, unsigned char c) {
    // The longest result, a backslash, u and four digits, takes 7 bytes with its terminator; a
    // longer format would be cut off by snprintf.
    char text[8];
    std::snprintf(text, sizeof text, format, c);
    return text;
}

}  // namespace

std::string DisplayText(std::string_view latin1) {
    std::string out;
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsControl(c) || c == '\\') {
            out += Escaped("\\x%02X", c);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string WithoutControls(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // IsControl does not fit here: 0x80 to 0x9F are ordinary continuation bytes in UTF-8, and
        // escaping them would break characters such as C3 80.
        if (c < 0x20 || c == 0x7F || c == '\\') {
            out += Escaped("\\x%02X", c);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

std::string JsonString(std::string_view latin1) {
    std::string out = "\"";
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (IsControl(c)) {
            out += Escaped("\\u%04X", c);
        } else {
            AppendUtf8(out, c);
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace zell::cli
