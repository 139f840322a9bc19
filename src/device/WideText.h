// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The tool speaks UTF-8 everywhere; Windows' system calls take UTF-16. These convert at the
// call, so that a file or device name with any letters reaches the system as it was written.
namespace zell {

// Nothing for text that is not valid UTF-8 (a name the system could not be given faithfully).
std::optional<std::wstring> WideFromUtf8(std::string_view text);

// Unpaired surrogates (which Windows names may hold) become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace zell
