// SPDX-License-Identifier: GPL-3.0-or-later
// The one check that decides whether a simulator folder is the user's own.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "device/PrivateFolder.h"
#include "device/UniqueFd.h"

namespace zell {
namespace {

// Checks the folder trust decision and the socket ownership test against real files in a temporary
// folder that Scratch creates and removes. Each folder case builds something at one path, has
// CheckPrivateFolder judge it, and compares both the verdict and the reason text. Another user is
// played by shifting the expected owner instead of changing the file's owner, so the tests need no
// root rights.
class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/zell-folder-XXXXXX";
        // mkdtemp writes the final name into pattern, which is why the array is read only after
        // the call has succeeded.
        path_ = ::mkdtemp(pattern) != nullptr ? pattern : "";
    }
    ~Scratch() {
        // The overload with an error code does not throw on file system errors, which matters
        // inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct FolderCase {
    const char* name;
    // Makes the thing at `path` inside a private scratch folder.
    std::function<void(const Scratch& scratch, const std::string& path)> make;
    uid_t ownerOffset;  // checked as the owner geteuid() + this: 1 plays another user
    FolderTrust trust;
    // Compared word for word, including the mode digits and the uid.
    std::string reason;
};

// GoogleTest picks this up by name to label a case; otherwise it would dump the struct as raw
// bytes.
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

void Folder(const std::string& path, mode_t mode) {
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    // Set separately because mkdir's mode is subject to the umask, while the cases depend on exact
    // bits.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

class FolderTrustCheck : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderTrustCheck, TrustsOnlyTheUsersOwnClosedFolder) {
    const Scratch scratch;
    const std::string path = scratch.Path("sims");
    GetParam().make(scratch, path);
    // With effective uid 1000 and offset 1, the folder belongs to 1000 but is checked for 1001, so
    // the reason must name 1000, the actual owner.
    const FolderCheck check = CheckPrivateFolder(path, ::geteuid() + GetParam().ownerOffset);
    EXPECT_EQ(check.trust, GetParam().trust);
    EXPECT_EQ(check.reason, GetParam().reason);
}

// EnterableByTheGroup shows that a single bit is enough: 0710 gives others nothing and the group
// only entry, and is still refused.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderTrustCheck,
    testing::Values(
        FolderCase{"Private", [](const Scratch&, const std::string& p) { Folder(p, 0700); }, 0,
                   FolderTrust::Private, ""},
        FolderCase{"Missing", [](const Scratch&, const std::string&) {}, 0, FolderTrust::Missing,
                   ""},
        FolderCase{"OpenToOthers", [](const Scratch&, const std::string& p) { Folder(p, 0755); }, 0,
                   FolderTrust::Refused, "it is accessible to other users (mode 0755, needs 0700)"},
        FolderCase{"EnterableByTheGroup",
                   [](const Scratch&, const std::string& p) { Folder(p, 0710); }, 0,
                   FolderTrust::Refused, "it is accessible to other users (mode 0710, needs 0700)"},
        FolderCase{"LinkToAPrivateFolder",
                   [](const Scratch& s, const std::string& p) {
                       // The target would pass on its own, so the refusal can only come from the
                       // link.
                       Folder(s.Path("real"), 0700);
                       ASSERT_EQ(::symlink(s.Path("real").c_str(), p.c_str()), 0);
                   },
                   0, FolderTrust::Refused, "it is a symbolic link"},
        FolderCase{"File", [](const Scratch&, const std::string& p) { std::ofstream(p) << "x"; }, 0,
                   FolderTrust::Refused, "it is not a folder"},
        FolderCase{"AnotherUsers", [](const Scratch&, const std::string& p) { Folder(p, 0700); }, 1,
                   FolderTrust::Refused,
                   "it belongs to another user (uid " + std::to_string(::geteuid()) + ")"}),
    [](const testing::TestParamInfo<FolderCase>& row) { return std::string(row.param.name); });

TEST(SocketOwner, OnlyTheUsersOwnSocketCounts) {
    const Scratch scratch;
    const std::string path = scratch.Path("amp.sock");
    const UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the zeroed struct then supplies the
    // terminating NUL.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding is what creates the socket's entry on disk; nothing has to listen on it.
    ASSERT_EQ(::bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(IsOwnSocket(info));
    // The same file information judged for a different uid, so only the owner can tip the result.
    EXPECT_FALSE(IsOwnSocket(info, ::geteuid() + 1));
    std::ofstream(scratch.Path("file")) << "x";
    // Reuses info for a regular file of the same user: ownership without being a socket is not
    // enough.
    ASSERT_EQ(::lstat(scratch.Path("file").c_str(), &info), 0);
    EXPECT_FALSE(IsOwnSocket(info));
}

}  // namespace
}  // namespace zell
