// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// windows.h for the Windows platform files. The tool's error codes are declared first: windows.h
// defines the same names (ERROR_ACCESS_DENIED, ...) as macros of the same values, which would
// otherwise break the declarations; after it, either spelling is the same number.
#include "device/ErrorCodes.h"
// clang-format off
#include <windows.h>
// clang-format on

namespace zell {

// The calling thread's system error, as the tool's own code: Windows' numbers are the tool's.
inline ErrorCode SystemLastError() {
    return static_cast<ErrorCode>(::GetLastError());
}

// Sets the tool's last error from the system's and returns false, for `return FailWithSystem();`.
inline bool FailWithSystem() {
    SetLastError(SystemLastError());
    return false;
}

}  // namespace zell
