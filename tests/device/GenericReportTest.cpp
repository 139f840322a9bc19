// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "device/CAudioControllerHid.h"
#include "device/ErrorCodes.h"
#include "device/FindHidDevice.h"
#include "device/SystemHidPlatform.h"
#include "zell/BuildConfig.h"

namespace zell {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs report reads and writes, session opening and device search against an in-memory platform,
// so no hardware is needed. A FakeDevice holds both the scripted outcome and the log of frames;
// FakePlatform stores the devices, and Open hands out a FakeConnection that refers to the stored
// element. A test can therefore change a device after its session is open and read the log
// afterwards. Failures travel as false or null plus a code left through SetLastError, so a test
// must read GetLastError before another call overwrites it.
struct FakeDevice {
    HidInterfaceInfo info;
    // Counts the report ID byte, so the default of 9 leaves 8 bytes of payload.
    std::size_t featureLength = 9;
    ErrorCode openError = ERROR_SUCCESS;  // non-zero: the open fails with it
    ErrorCode exchangeError = ERROR_SUCCESS;
    Bytes answer;               // frame returned by GetFeature after byte 0
    std::vector<Bytes> frames;  // every frame that reached the device
};

class FakeConnection final : public HidConnection {
public:
    explicit FakeConnection(FakeDevice& device) : device_(device) {}
    bool ReadAttributes(HidAttributes& out) override {
        out = {12, device_.info.vendorId, device_.info.productId, 0x0100};
        return true;
    }
    bool ReadString(HidStringKind /*kind*/, std::string& out) override {
        out = "fake";
        return true;
    }
    std::size_t FeatureReportByteLength() override { return device_.featureLength; }
    bool GetFeature(std::uint8_t* frame, std::size_t length) override {
        // Logged before the error check, so a failed exchange shows up too, and an empty log
        // proves that the request was refused above the connection. The copy is taken before the
        // answer is filled in, so it shows the frame as the caller sent it.
        device_.frames.emplace_back(frame, frame + length);
        if (device_.exchangeError != ERROR_SUCCESS) {
            SetLastError(device_.exchangeError);
            return false;
        }
        // Byte 0 keeps the caller's report ID. At most length - 1 bytes are copied, 8 for a
        // nine-byte frame, and a shorter answer leaves the tail of the frame as it was.
        std::copy_n(device_.answer.begin(), std::min(device_.answer.size(), length - 1), frame + 1);
        return true;
    }
    bool SetFeature(const std::uint8_t* frame, std::size_t length) override {
        device_.frames.emplace_back(frame, frame + length);
        if (device_.exchangeError != ERROR_SUCCESS) {
            SetLastError(device_.exchangeError);
            return false;
        }
        return true;
    }
    bool HasGone() override { return false; }

private:
    // Points into FakePlatform::devices; growing that vector while a connection is open could move
    // the elements and leave this dangling.
    FakeDevice& device_;
};

class FakePlatform final : public HidPlatform {
public:
    std::vector<FakeDevice> devices;
    ErrorCode enumerateError = ERROR_SUCCESS;

    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        if (enumerateError != ERROR_SUCCESS) {
            SetLastError(enumerateError);
            return false;
        }
        // Reached only on success, so a failed enumeration leaves the caller's list as it was.
        out.clear();
        for (const FakeDevice& d : devices) {
            out.push_back(d.info);
        }
        return true;
    }
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        // Iterates by reference because the connection must log into the stored device, not into a
        // copy. The first device with the path decides, even when its open fails.
        for (FakeDevice& d : devices) {
            if (d.info.path == path) {
                if (d.openError != ERROR_SUCCESS) {
                    SetLastError(d.openError);
                    return nullptr;
                }
                return std::make_unique<FakeConnection>(d);
            }
        }
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
};

// Error codes and feature length keep their defaults, so a test changes only what it is about.
FakeDevice Device(std::string path, std::uint16_t vendorId, std::uint16_t productId) {
    FakeDevice device;
    device.info = {std::move(path), vendorId, productId, {}};
    return device;
}

FakeDevice Amplifier(std::string path, std::uint16_t productId = PRODUCT_ID_WITH_USB_INPUT) {
    return Device(std::move(path), AMP_USB_VENDOR_ID, productId);
}

class ConnectedAmplifier : public testing::Test {
protected:
    // The device has to be in the list before the session is built, because the constructor
    // already opens the path.
    ConnectedAmplifier() {
        platform.devices.push_back(Amplifier("/dev/hidraw0"));
        session = std::make_unique<CAudioControllerHid>(platform, "/dev/hidraw0");
    }
    FakeDevice& device() { return platform.devices[0]; }

    // Declared before the session so that it is destroyed after it; the session's connection
    // refers to a device stored here.
    FakePlatform platform;
    std::unique_ptr<CAudioControllerHid> session;
};

TEST_F(ConnectedAmplifier, WriteSendsTheWholeZeroFilledFrame) {
    const std::uint8_t payload[] = {0xF6};
    ASSERT_TRUE(GenericSetReport(session.get(), 32, payload, 1));
    // One payload byte grows to nine: report ID 32, then 0xF6, then seven zeros up to the feature
    // length.
    EXPECT_EQ(device().frames, std::vector<Bytes>{Bytes({32, 0xF6, 0, 0, 0, 0, 0, 0, 0})});
}

TEST_F(ConnectedAmplifier, ReadCopiesExactlyTheAskedBytes) {
    device().answer = {1, 5, 7, 7};
    // The 0xAA filler reveals any write past the two bytes asked for: the device answers with
    // four, yet only 1 and 5 may arrive.
    std::uint8_t out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    ASSERT_TRUE(GenericGetReport(session.get(), 1, out, 2));
    EXPECT_EQ(Bytes(out, out + 4), Bytes({1, 5, 0xAA, 0xAA}));
    EXPECT_EQ(device().frames.at(0).at(0), 1);
}

struct LengthCase {
    std::uint32_t length;
    bool accepted;
};

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would bring in a second copy of that base.
class PayloadLength : public ConnectedAmplifier, public testing::WithParamInterface<LengthCase> {};

TEST_P(PayloadLength, MustLeaveRoomForTheReportId) {
    // Both buffers hold 16 bytes, more than the longest length tried, so the test itself stays in
    // bounds even if a length of 9 were accepted.
    const Bytes payload(16, 1);
    std::uint8_t out[16];
    const LengthCase c = GetParam();
    EXPECT_EQ(GenericSetReport(session.get(), 130, payload.data(), c.length), c.accepted);
    EXPECT_EQ(GenericGetReport(session.get(), 130, out, c.length), c.accepted);
    if (!c.accepted) {
        // Read after both calls, so this is the code of the read; the write's result is checked
        // only through its return value.
        EXPECT_EQ(GetLastError(), ERROR_INVALID_USER_BUFFER);
        EXPECT_TRUE(device().frames.empty()) << "refused before reaching the device";
    }
}

// With a nine-byte frame, 1 and 8 are the ends of the accepted range; 9 would need a tenth byte
// for the ID, and 0 carries no payload.
INSTANTIATE_TEST_SUITE_P(FeatureLengthNine, PayloadLength,
                         testing::Values(LengthCase{1, true}, LengthCase{8, true},
                                         LengthCase{9, false}, LengthCase{0, false}));

TEST_F(ConnectedAmplifier, NullBufferIsRefused) {
    // A length of 1 is accepted elsewhere, so the null pointer alone must cause the refusal.
    EXPECT_FALSE(GenericGetReport(session.get(), 32, nullptr, 1));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_USER_BUFFER);
}

TEST_F(ConnectedAmplifier, DeviceFailureCodePassesThrough) {
    device().exchangeError = ERROR_GEN_FAILURE;
    std::uint8_t byte = 0;
    EXPECT_FALSE(GenericGetReport(session.get(), 200, &byte, 1));
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
}

TEST_F(ConnectedAmplifier, ClosedSessionFailsWithInvalidHandle) {
    session->Close();
    // The second call checks that closing an already closed session does no harm.
    session->Close();
    std::uint8_t byte = 0;
    EXPECT_FALSE(GenericSetReport(session.get(), 32, &byte, 1));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // A null session must give the same code as a closed one.
    EXPECT_FALSE(GenericGetReport(nullptr, 32, &byte, 1));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(AmplifierSession, UnreadableDescriptorOpensButEveryExchangeFails) {
    FakePlatform platform;
    platform.devices.push_back(Amplifier("/dev/hidraw3"));
    // The constructor must still succeed here; with no room in the frame, even a single byte is
    // then refused.
    platform.devices[0].featureLength = 0;
    CAudioControllerHid session(platform, "/dev/hidraw3");
    std::uint8_t byte = 0;
    EXPECT_FALSE(GenericGetReport(&session, 32, &byte, 1));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_USER_BUFFER);
}

TEST(AmplifierSession, FailedOpenThrowsAndKeepsTheCode) {
    FakePlatform platform;
    platform.devices.push_back(Amplifier("/dev/hidraw0"));
    platform.devices[0].openError = ERROR_ACCESS_DENIED;
    EXPECT_THROW(CAudioControllerHid(platform, "/dev/hidraw0"), DeviceOpenError);
    // Read after the exception has been caught, so unwinding the half-built session must not
    // replace the code.
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_THROW(CAudioControllerHid(platform, ""), DeviceOpenError);
    EXPECT_EQ(GetLastError(), ERROR_BAD_PATHNAME);
}

struct SearchCase {
    const char* name;
    std::vector<FakeDevice> devices;
    bool found;
    // Compared only when found is true.
    std::string path;
};

class Search : public testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsTheFirstOpenableMatch) {
    FakePlatform platform;
    // Works on a copy, since GetParam is const while Open needs devices it can change.
    platform.devices = GetParam().devices;
    // A marker value: a failed search must not write to the caller's path.
    std::string path = "untouched";
    EXPECT_EQ(FindHidDevice(platform, PRODUCT_ID_WITH_USB_INPUT, &path), GetParam().found);
    if (GetParam().found) {
        EXPECT_EQ(path, GetParam().path);
    } else {
        EXPECT_EQ(GetLastError(), ERROR_BAD_UNIT);
        EXPECT_EQ(path, "untouched");
    }
}

// Takes and returns a copy, so it can wrap another builder inside a case table.
FakeDevice Unopenable(FakeDevice d) {
    d.openError = ERROR_ACCESS_DENIED;
    return d;
}

FakeDevice Keyboard(std::string path) {
    return Device(std::move(path), 0x046D, 0xC31C);
}

// In FirstOfTwo the keyboard is passed over and hidraw1 wins over the equally good hidraw2. In
// SkipsUnopenable the denied open of hidraw1 does not end the search, which goes on to hidraw4.
INSTANTIATE_TEST_SUITE_P(
    Devices, Search,
    testing::Values(
        SearchCase{"Nothing", {}, false, ""},
        SearchCase{
            "OtherModelOnly", {Amplifier("/dev/hidraw1", PRODUCT_ID_WITHOUT_USB_INPUT)}, false, ""},
        SearchCase{"FirstOfTwo",
                   {Keyboard("/dev/hidraw0"), Amplifier("/dev/hidraw1"), Amplifier("/dev/hidraw2")},
                   true,
                   "/dev/hidraw1"},
        SearchCase{"SkipsUnopenable",
                   {Unopenable(Amplifier("/dev/hidraw1")), Amplifier("/dev/hidraw4")},
                   true,
                   "/dev/hidraw4"}),
    [](const testing::TestParamInfo<SearchCase>& row) { return row.param.name; });

TEST(Search, EnumerationFailureKeepsItsCode) {
    FakePlatform platform;
    platform.enumerateError = ERROR_NOT_ENOUGH_MEMORY;
    // The enumeration's own code must come through instead of the ERROR_BAD_UNIT that an ordinary
    // miss gives.
    EXPECT_FALSE(FindHidDevice(platform, PRODUCT_ID_WITH_USB_INPUT, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}

// Real devices and simulated ones searched together, when the real enumeration fails.
struct CombinedCase {
    const char* name;
    ErrorCode realError;
    bool simulatedAmplifier;
    bool found;
    // Compared only when found is false.
    ErrorCode code;
};

class CombinedSearch : public testing::TestWithParam<CombinedCase> {};

TEST_P(CombinedSearch, ReportsAFailedPartUnlessTheOtherFoundTheAmplifier) {
    auto real = std::make_unique<FakePlatform>();
    real->devices = {Keyboard("/dev/hidraw0")};
    real->enumerateError = GetParam().realError;
    auto simulated = std::make_unique<FakePlatform>();
    if (GetParam().simulatedAmplifier) {
        simulated->devices = {Amplifier("sim:/run/sims/amp.sock")};
    }
    // Both platforms are moved away here, so they must be fully set up before this call.
    const auto platform = CreateCombinedHidPlatform(std::move(real), std::move(simulated));
    // Clears any code left by an earlier test, so the one read below comes from this search.
    SetLastError(ERROR_SUCCESS);
    std::string path;
    EXPECT_EQ(FindHidDevice(*platform, PRODUCT_ID_WITH_USB_INPUT, &path), GetParam().found);
    if (GetParam().found) {
        EXPECT_EQ(path, "sim:/run/sims/amp.sock");
    } else {
        EXPECT_EQ(GetLastError(), GetParam().code);
    }
}

// The rows set the precedence: a simulated amplifier outweighs the failed real enumeration, that
// failure's code is reported when nothing is found, and ERROR_BAD_UNIT remains for the case where
// both halves were listed without a match.
INSTANTIATE_TEST_SUITE_P(
    UdevAndSimulators, CombinedSearch,
    testing::Values(CombinedCase{"UdevFailsAndNothingElse", ERROR_ACCESS_DENIED, false, false,
                                 ERROR_ACCESS_DENIED},
                    CombinedCase{"UdevFailsButASimulatorIsThere", ERROR_ACCESS_DENIED, true, true,
                                 ERROR_SUCCESS},
                    CombinedCase{"NoAmplifierAnywhere", ERROR_SUCCESS, false, false,
                                 ERROR_BAD_UNIT}),
    [](const testing::TestParamInfo<CombinedCase>& row) { return row.param.name; });

}  // namespace
}  // namespace zell
