// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/HidrawPlatform.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "device/ErrorCodes.h"
#include "device/HidrawUdev.h"
#include "device/UniqueFd.h"

namespace zell {
namespace {

// Runs the real hidraw platform against paths that cannot be opened as a device and checks the
// error code each one leaves. ThingsOnDisk builds the paths in a scratch folder, and OpenFailure
// turns one open into one code. Permission tests go through OpenFailureAsNobody, because root
// passes permission checks that stop other users. Tests that need a device node are skipped where
// the process may not create one. The last tests look for leaked descriptors and check what
// enumeration lists.
constexpr uid_t NOBODY = 65534;

// A character device number no driver serves on this machine: opening a node with it behaves
// like opening the node of a device that has been unplugged.
std::optional<dev_t> UnusedCharDevice() {
    std::ifstream devices("/proc/devices");
    std::set<unsigned> used;
    std::string line;
    // Stops at the block section because block devices have major numbers of their own, which say
    // nothing about character devices.
    while (std::getline(devices, line) && line != "Block devices:") {
        unsigned major = 0;
        // The heading and blank lines hold no leading number and are passed over.
        if (std::sscanf(line.c_str(), "%u", &major) == 1) {
            used.insert(major);
        }
    }
    // Tries 254 down to 234 and takes the first free number: with 254 and 253 in use the result is
    // 252. When all are taken the caller gets nothing.
    for (unsigned major = 254; major >= 234; --major) {
        if (!used.contains(major)) {
            return makedev(major, 0);
        }
    }
    return std::nullopt;
}

// The iterator's own descriptor is counted as well, but equally in each call, so two counts can
// still be compared.
std::size_t OpenDescriptorCount() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator{}));
}

// A scratch folder that anybody may look into, with things in it that are not hidraw nodes.
class ThingsOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be a writable array, since mkdtemp replaces the X characters in place.
        char folder[] = "/tmp/zell-hidraw-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir_ = folder;
        // mkdtemp creates the folder with mode 0700, which would keep the unprivileged child out
        // before it reached the thing being tested.
        chmod(dir_.c_str(), 0755);
    }
    void TearDown() override {
        // Without its permissions back, a folder made with mode 0000 could not be removed by an
        // ordinary user. In tests without such a folder the call fails and changes nothing.
        chmod((dir_ + "/locked").c_str(), 0700);
        std::filesystem::remove_all(dir_);
    }

    std::string File(const std::string& name) {
        std::string path = dir_ + "/" + name;
        std::ofstream(path) << "not a device\n";
        return path;
    }
    std::string Folder(const std::string& name, mode_t mode) {
        std::string path = dir_ + "/" + name;
        mkdir(path.c_str(), mode);
        // mkdir applies the umask to the mode; chmod sets exactly the one asked for.
        chmod(path.c_str(), mode);
        return path;
    }
    std::string Fifo(const std::string& name) {
        std::string path = dir_ + "/" + name;
        mkfifo(path.c_str(), 0600);
        return path;
    }
    // A terminal: a character device that sysfs does not list, so it is opened before the
    // device itself refuses the hidraw requests.
    std::string PseudoTerminal() {
        // The fixture keeps the master side open, because the terminal's path is usable only as
        // long as it is. O_NOCTTY stops it from becoming the test's controlling terminal.
        terminal_.Reset(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        if (!terminal_.IsValid() || grantpt(terminal_.Get()) != 0 ||
            unlockpt(terminal_.Get()) != 0) {
            ADD_FAILURE() << "no pseudo terminal";
            return {};
        }
        return ptsname(terminal_.Get());
    }
    // A node for a device that is not there; nothing when this process may not make nodes.
    std::optional<std::string> AbsentDeviceNode(const std::string& name, mode_t mode) {
        const std::string path = dir_ + "/" + name;
        const auto device = UnusedCharDevice();
        if (!device || mknod(path.c_str(), S_IFCHR | mode, *device) != 0) {
            return std::nullopt;
        }
        chmod(path.c_str(), mode);
        return path;
    }

    std::string dir_;
    UniqueFd terminal_;
};

ErrorCode OpenFailure(const std::string& path) {
    SetLastError(ERROR_SUCCESS);
    const auto device = CreateHidrawPlatform()->Open(path);
    // A failed open that set no code also yields ERROR_SUCCESS, which then differs from the code
    // the test expects.
    return device ? ERROR_SUCCESS : GetLastError();
}

// The open's error code as an unprivileged user sees it; as root the open runs in a child that
// has given up root first.
ErrorCode OpenFailureAsNobody(const std::string& path) {
    if (geteuid() != 0) {
        return OpenFailure(path);
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return ERROR_CODE_NONE;
    }
    const UniqueFd readEnd(pipeFds[0]);
    UniqueFd writeEnd(pipeFds[1]);
    const pid_t child = fork();
    if (child == 0) {
        ErrorCode code = ERROR_CODE_NONE;
        // Groups go first and the user last, since after setuid the process may no longer change
        // its groups. If a step fails, the open is not tried and ERROR_CODE_NONE is sent.
        if (setgroups(0, nullptr) == 0 && setgid(NOBODY) == 0 && setuid(NOBODY) == 0) {
            code = OpenFailure(path);
        }
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // process.
        _exit(write(writeEnd.Get(), &code, sizeof code) == sizeof code ? 0 : 1);
    }
    // The parent must drop its own write end, or the read below would never see end of file if the
    // child died without writing.
    writeEnd.Reset();
    ErrorCode code = ERROR_CODE_NONE;
    if (child < 0 || read(readEnd.Get(), &code, sizeof code) != sizeof code) {
        code = ERROR_CODE_NONE;
    }
    waitpid(child, nullptr, 0);
    return code;
}

TEST_F(ThingsOnDisk, OpeningWhatIsNoHidrawNodeFailsWithItsReason) {
    // The last path is given an explicit length of 12: nine characters of /dev/null, a NUL and two
    // more. Without the length the string would end at the NUL and repeat the /dev/null case.
    const struct {
        std::string path;
        ErrorCode code;
    } cases[] = {
        {dir_ + "/missing", ERROR_FILE_NOT_FOUND},
        {dir_ + "/no/such/node", ERROR_FILE_NOT_FOUND},
        {File("plain"), ERROR_BAD_PATHNAME},
        {Folder("folder", 0755), ERROR_BAD_PATHNAME},
        {Fifo("fifo"), ERROR_BAD_PATHNAME},
        {"/dev/null", ERROR_BAD_PATHNAME},
        {PseudoTerminal(), ERROR_BAD_PATHNAME},
        {std::string("/dev/null\0/x", 12), ERROR_BAD_PATHNAME},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OpenFailure(c.path), c.code) << c.path;
    }
}

TEST_F(ThingsOnDisk, NodeOfUnpluggedDeviceIsNotConnected) {
    const auto node = AbsentDeviceNode("hidraw9", 0600);
    if (!node) {
        GTEST_SKIP() << "this process may not create device nodes";
    }
    EXPECT_EQ(OpenFailure(*node), ERROR_DEVICE_NOT_CONNECTED);
}

TEST_F(ThingsOnDisk, NodeWithoutPermissionIsAccessDenied) {
    const auto node = AbsentDeviceNode("hidraw8", 0000);
    if (!node) {
        GTEST_SKIP() << "this process may not create device nodes";
    }
    // Permission is checked before the driver is looked up, so the denial wins although the device
    // is absent too.
    EXPECT_EQ(OpenFailureAsNobody(*node), ERROR_ACCESS_DENIED);
}

TEST_F(ThingsOnDisk, NodeInLockedFolderIsAccessDenied) {
    // hidraw7 is never created; the folder refuses the lookup before its absence could show.
    EXPECT_EQ(OpenFailureAsNobody(Folder("locked", 0000) + "/hidraw7"), ERROR_ACCESS_DENIED);
}

TEST_F(ThingsOnDisk, FailedOpensAndEnumerationsLeaveNoDescriptorOpen) {
    const std::string paths[] = {dir_ + "/missing", File("plain"), Folder("folder", 0755),
                                 Fifo("fifo"),      "/dev/null",   PseudoTerminal()};
    const auto platform = CreateHidrawPlatform();
    // Counted after the pseudo terminal and the platform exist, so descriptors they keep are not
    // taken for leaks.
    const std::size_t before = OpenDescriptorCount();
    for (int round = 0; round < 3; ++round) {
        for (const std::string& path : paths) {
            EXPECT_EQ(platform->Open(path), nullptr);
        }
        std::vector<HidInterfaceInfo> found;
        // The result does not matter here, only that no descriptor stays behind.
        platform->Enumerate(found);
    }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST(HidrawEnumeration, ListsOnlyHidrawNodes) {
    // The old entry is no hidraw path, so the loop would catch it if Enumerate appended to the
    // list instead of replacing it. A machine without devices passes with an empty list.
    std::vector<HidInterfaceInfo> found{{"stale", 1, 2, {}}};
    ASSERT_TRUE(CreateHidrawPlatform()->Enumerate(found));
    for (const HidInterfaceInfo& device : found) {
        EXPECT_TRUE(HidrawNodeNumber(device.path).has_value()) << device.path;
    }
}

}  // namespace
}  // namespace zell
