// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/TextEscapes.h"

#include <algorithm>
#include <cstdio>

namespace zell {
namespace {

// Turns byte strings into terminal text or JSON literals in which control characters appear only
// as visible escapes. DisplayText and JsonString read each byte as one Latin-1 character and
// re-encode it as UTF-8, while WithoutControls and JsonText take text that is already encoded and
// check for multi-byte sequences first. This test counts 0x80 to 0x9F as controls, which suits
// single Latin-1 bytes but not the continuation bytes of UTF-8.
bool IsControl(unsigned char c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// A Latin-1 byte equals its code point, so two bytes are enough: 0xE9 becomes 0xC3 (0xC0 | 3) and
// 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, unsigned char c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return;
    }
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

std::string Escaped(const char* format, unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, format, c);
    return text;
}

// Past the end it yields 0, which is no continuation byte, so a sequence cut off by the end of the
// text is rejected without a separate length check.
unsigned char ByteAt(std::string_view text, std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `i` (no overlong forms, no surrogates, nothing
// above U+10FFFF), or 0 when the byte there starts none.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const unsigned char lead = ByteAt(text, i);
    const unsigned char second = ByteAt(text, i + 1);
    std::size_t length = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0)) {
            return 0;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // 0xF0 0x8F would be overlong, and 0xF4 0x90 would already be U+110000.
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
            return 0;
        }
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(ByteAt(text, i + k))) {
            return 0;
        }
    }
    return length;
}

// U+0080..U+009F, the C1 controls, written in UTF-8.
bool IsUtf8C1(std::string_view text, std::size_t i) {
    const unsigned char second = ByteAt(text, i + 1);
    return ByteAt(text, i) == 0xC2 && second >= 0x80 && second < 0xA0;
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
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Tested on the pair because the lead 0xC2 also starts printable characters. U+0085 comes
        // out as \xC2\x85, and the extra increment skips its second byte.
        if (IsUtf8C1(text, i)) {
            out += Escaped("\\x%02X", c) + Escaped("\\x%02X", ByteAt(text, i + 1));
            ++i;
        } else if (c < 0x20 || c == 0x7F || c == '\\') {
            out += Escaped("\\x%02X", c);
        } else {
            out.push_back(text[i]);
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

std::string JsonText(std::string_view utf8) {
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = c < 0x80 ? 1 : Utf8Length(utf8, i);
        if (length > 1 && IsUtf8C1(utf8, i)) {
            out += Escaped("\\u%04X", ByteAt(utf8, i + 1));
        } else if (length > 1) {
            out.append(utf8.substr(i, length));
        } else if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (IsControl(c)) {
            out += Escaped("\\u%04X", c);
        } else {
            AppendUtf8(out, c);  // ASCII, or a byte that is no UTF-8, taken as Latin-1
        }
        // Utf8Length returns 0 for a stray byte; advancing by at least 1 keeps the loop from
        // standing still.
        i += std::max<std::size_t>(length, 1);
    }
    out.push_back('"');
    return out;
}

}  // namespace zell
