// SPDX-License-Identifier: GPL-3.0-or-later
// zell-ampsim --uhid on a machine whose kernel offers no usable uhid, the usual case on a
// desktop.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "SimProcess.h"

namespace zell {
namespace {

using namespace testproc;

bool UhidUsable() {
    const int fd = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

TEST(UhidMode, WithoutUhidTheSimulatorSaysWhyAndPublishesNothing) {
    if (UhidUsable()) {
        GTEST_SKIP() << "this machine has a usable /dev/uhid; the hidraw end-to-end test covers it";
    }
    TempDir dir;
    const ProgramResult result =
        RunProgram(AmpsimProgram(), {"--uhid"}, {"ZELL_SIM_DIR=" + dir.Path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("zell-ampsim: cannot open /dev/uhid: ", 0), 0U) << result.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace zell
