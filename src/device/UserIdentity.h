// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "device/Win32.h"

// Who the current user is, for names and access lists that must admit no other user.
namespace zell {

// The current user's security identifier as text ("S-1-5-21-..."); empty when it cannot be read.
std::string CurrentUserSid();

// Whether the kernel object behind `handle` (a pipe, a file) is owned by the current user. A
// pipe that another user created first under a name the tool expects is not the tool's.
bool OwnedByCurrentUser(HANDLE handle);

// A security descriptor that grants the current user everything and nobody else anything, for
// the objects the tool creates (the simulator's pipe). Freed with LocalFree by its owner.
class UserOnlySecurity {
public:
    UserOnlySecurity();
    ~UserOnlySecurity();
    UserOnlySecurity(const UserOnlySecurity&) = delete;
    UserOnlySecurity& operator=(const UserOnlySecurity&) = delete;

    // Null when the descriptor could not be built (the last error says why).
    SECURITY_ATTRIBUTES* Attributes() { return descriptor_ != nullptr ? &attributes_ : nullptr; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace zell
