// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows HID platform where no amplifier is attached: the search works and finds none of
// ours, and a path that names nothing fails with the system's own code.
#include "device/WinHidPlatform.h"

#include <gtest/gtest.h>

#include "device/ErrorCodes.h"
#include "zell/BuildConfig.h"

namespace zell {
namespace {

TEST(WinHidPlatformTest, TheSearchSucceedsAndListsOnlyHidInterfaces) {
    const auto platform = CreateWinHidPlatform();
    std::vector<HidInterfaceInfo> found;
    ASSERT_TRUE(platform->Enumerate(found)) << GetLastError();
    for (const HidInterfaceInfo& device : found) {
        EXPECT_FALSE(device.path.empty());
        EXPECT_NE(device.vendorId, AMP_USB_VENDOR_ID) << device.path;  // no amplifier here
    }
}

TEST(WinHidPlatformTest, PathsThatNameNoDeviceFailWithTheSystemsCode) {
    const auto platform = CreateWinHidPlatform();
    struct Case {
        std::string path;
        ErrorCode expected;
    };
    for (const Case& c : {Case{R"(\\?\hid#vid_1209&pid_10c2#no-such-device)", ERROR_FILE_NOT_FOUND},
                          Case{"", ERROR_BAD_PATHNAME}, Case{"\xff\xfe", ERROR_BAD_PATHNAME}}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(platform->Open(c.path), nullptr) << c.path;
        EXPECT_EQ(GetLastError(), c.expected) << c.path;
    }
}

}  // namespace
}  // namespace zell
