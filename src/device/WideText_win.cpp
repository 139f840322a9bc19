// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/WideText.h"

#include <limits>

#include "device/Win32.h"

namespace zell {

// Converts between UTF-8 and UTF-16 by calling the system twice: without a buffer to learn the
// length, then to fill a string of that size.
std::optional<std::wstring> WideFromUtf8(std::string_view text) {
    // The system call fails on a length of 0, which would make valid empty text look like invalid
    // UTF-8.
    if (text.empty()) {
        return std::wstring();
    }
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    const int length = static_cast<int>(text.size());
    const int needed =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (needed <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), needed);
    return wide;
}

// Empty, oversized and failed input all give an empty string, so the caller cannot tell them
// apart.
std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int needed =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return {};
    }
    // With an explicit length, `needed` counts no terminator.
    std::string narrow(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), needed, nullptr, nullptr);
    return narrow;
}

}  // namespace zell
