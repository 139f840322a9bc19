// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/UserIdentity.h"

// clang-format off
#include <aclapi.h>
#include <sddl.h>
// clang-format on

#include <vector>

#include "device/UniqueHandle.h"
#include "device/WideText.h"

namespace zell {
namespace {

// The token's user entry; empty when the token cannot be read.
std::vector<unsigned char> CurrentTokenUser() {
    HANDLE raw = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &raw)) {
        return {};
    }
    const UniqueHandle token(raw);
    // The first call passes no buffer and is expected to fail; it is made for the size, which
    // depends on the length of the SID.
    DWORD needed = 0;
    ::GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &needed);
    std::vector<unsigned char> buffer(needed);
    if (needed == 0 ||
        !::GetTokenInformation(token.Get(), TokenUser, buffer.data(), needed, &needed)) {
        return {};
    }
    return buffer;
}

// The SID lies inside the same buffer, so the pointer is good only while the vector lives and is
// not resized.
PSID SidOf(std::vector<unsigned char>& tokenUser) {
    return reinterpret_cast<TOKEN_USER*>(tokenUser.data())->User.Sid;
}

}  // namespace

std::string CurrentUserSid() {
    std::vector<unsigned char> user = CurrentTokenUser();
    if (user.empty()) {
        return {};
    }
    wchar_t* text = nullptr;
    if (!::ConvertSidToStringSidW(SidOf(user), &text)) {
        return {};
    }
    // The system allocated the text, so it is copied into the string before LocalFree gives it
    // back.
    std::string sid = Utf8FromWide(text);
    ::LocalFree(text);
    return sid;
}

bool OwnedByCurrentUser(HANDLE handle) {
    std::vector<unsigned char> user = CurrentTokenUser();
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // GetSecurityInfo returns its error directly instead of through the last error. Any failure
    // answers false, the same as a different owner.
    if (user.empty() ||
        ::GetSecurityInfo(handle, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    // The owner pointer leads into the descriptor, so the comparison has to come before the
    // descriptor is freed.
    const bool own = owner != nullptr && ::EqualSid(owner, SidOf(user));
    ::LocalFree(descriptor);
    return own;
}

UserOnlySecurity::UserOnlySecurity() {
    const std::string sid = CurrentUserSid();
    // The descriptor stays null and Attributes() then returns null. Callers must check for that,
    // because system calls take null attributes as a request for default security.
    if (sid.empty()) {
        return;
    }
    // Owner: the user; protected access list: full access for the user alone.
    const std::optional<std::wstring> text = WideFromUtf8("O:" + sid + "D:P(A;;GA;;;" + sid + ")");
    if (!text || !::ConvertStringSecurityDescriptorToSecurityDescriptorW(
                     text->c_str(), SDDL_REVISION_1, &descriptor_, nullptr)) {
        descriptor_ = nullptr;
        return;
    }
    // The attributes only point at the descriptor, which the destructor frees, so this object must
    // outlive the calls that use them.
    attributes_.nLength = sizeof attributes_;
    attributes_.lpSecurityDescriptor = descriptor_;
    attributes_.bInheritHandle = FALSE;
}

UserOnlySecurity::~UserOnlySecurity() {
    if (descriptor_ != nullptr) {
        ::LocalFree(descriptor_);
    }
}

}  // namespace zell
