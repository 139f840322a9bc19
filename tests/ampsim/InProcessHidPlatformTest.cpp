// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "AmplifierFixture.h"
#include "ampmodel/InProcessHidPlatform.h"
#include "device/CAudioControllerHid.h"
#include "device/FindHidDevice.h"
#include "zell/BuildConfig.h"

namespace zell::sim {
namespace {

// The platform under test offers amplifier models in the same process as HID devices under chosen
// paths. The tests plug models in, open connections by path and compare what the connections
// report with what the models recorded. Connections to one path share that amplifier's lock and
// selection, which is how crossed writes arise. The parameterised suite checks that a connection
// stays dead once its amplifier has left, even when the same path works again for a new one.
class TwoAmplifiers : public testing::Test {
protected:
    void SetUp() override {
        // Plugged against alphabetical order, so that the enumeration test can tell plug order
        // from sorting by path.
        platform.Plug(without, "hid-b");
        platform.Plug(with, "hid-a");
    }

    SimulatedAmplifier with{AmpVariant{}};
    SimulatedAmplifier without{WithoutUsbInput()};
    // Declared after the amplifiers and so destroyed before them; the platform never outlives the
    // models plugged into it.
    InProcessHidPlatform platform;
};

TEST_F(TwoAmplifiers, EnumerateInPlugOrderWithTheirIds) {
    std::vector<HidInterfaceInfo> found;
    ASSERT_TRUE(platform.Enumerate(found));
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0].path, "hid-b");
    EXPECT_EQ(found[0].vendorId, AMP_USB_VENDOR_ID);
    EXPECT_EQ(found[0].productId, 0x10C1);
    EXPECT_EQ(found[1].path, "hid-a");
    EXPECT_EQ(found[1].productId, 0x10C2);

    std::string path;
    // The match is the second entry, so the search has to go by product id and cannot just take
    // the first device.
    ASSERT_TRUE(FindHidDevice(platform, PRODUCT_ID_WITH_USB_INPUT, &path));
    EXPECT_EQ(path, "hid-a");
}

TEST_F(TwoAmplifiers, ConnectionPresentsTheAmplifiersIdentity) {
    const auto connection = platform.Open("hid-b");
    ASSERT_NE(connection, nullptr);
    HidAttributes attributes;
    ASSERT_TRUE(connection->ReadAttributes(attributes));
    EXPECT_EQ(attributes.vendorId, AMP_USB_VENDOR_ID);
    EXPECT_EQ(attributes.productId, 0x10C1);
    // Firmware 1.5, with the major number in the high byte and the minor number in the low byte.
    EXPECT_EQ(attributes.versionNumber, 0x0105);
    std::string text;
    ASSERT_TRUE(connection->ReadString(HidStringKind::Manufacturer, text));
    EXPECT_EQ(text, "Velmora");
    ASSERT_TRUE(connection->ReadString(HidStringKind::Product, text));
    EXPECT_EQ(text, "Zell Audio Control Module");
    EXPECT_EQ(connection->FeatureReportByteLength(), 65U);
    EXPECT_FALSE(connection->HasGone());
}

TEST_F(TwoAmplifiers, ConnectionsToOneAmplifierShareItsLock) {
    const auto first = platform.Open("hid-a");
    auto second = platform.Open("hid-a");
    const auto other = platform.Open("hid-b");
    EXPECT_EQ(first->TryLockExclusive(), LockAttempt::Taken);
    EXPECT_EQ(first->TryLockExclusive(), LockAttempt::Taken);  // its own
    EXPECT_EQ(second->TryLockExclusive(), LockAttempt::Busy);
    EXPECT_EQ(other->TryLockExclusive(), LockAttempt::Taken);  // another amplifier's
    // One unlock is enough although the first connection took the lock twice: repeated takes are
    // not counted.
    first->UnlockExclusive();
    EXPECT_EQ(second->TryLockExclusive(), LockAttempt::Taken);
    second.reset();  // closing lets go, as closing a locked file does
    EXPECT_EQ(first->TryLockExclusive(), LockAttempt::Taken);
}

// Sends a full 65-byte frame with the id in byte 0, the value in byte 1 and zeros behind them.
bool SetByte(HidConnection& connection, std::uint8_t report, std::uint8_t value) {
    Bytes frame(65, 0);
    frame[0] = report;
    frame[1] = value;
    return connection.SetFeature(frame.data(), frame.size());
}

TEST_F(TwoAmplifiers, AWriteOnWhatAnotherConnectionSelectedIsCrossed) {
    const auto a = platform.Open("hid-a");
    const auto b = platform.Open("hid-a");
    // The selection belongs to the amplifier, not to the connection: after these two writes
    // channel 2 is selected for both, and the next write from a is the one that counts as crossed.
    ASSERT_TRUE(SetByte(*a, 48, 0));
    ASSERT_TRUE(SetByte(*b, 48, 2));
    ASSERT_TRUE(SetByte(*a, 49, 1));  // meant for channel 0, lands on channel 2
    ASSERT_TRUE(SetByte(*b, 49, 0));  // b selected it: not crossed
    ASSERT_TRUE(SetByte(*a, 80, 1));
    ASSERT_TRUE(SetByte(*a, 33, 1));  // needs no selection
    ASSERT_TRUE(SetByte(*a, 80, 0));
    // Report 88 goes out with a payload of zeros; what matters is which connection selected the
    // output, not the value.
    Bytes delay(65, 0);
    delay[0] = 88;
    ASSERT_TRUE(a->SetFeature(delay.data(), delay.size()));  // a's own selection
    EXPECT_EQ(with.CrossedWrites(), 1U);
    std::vector<std::string> crossed;
    // The counter gives only a number; the entries show that the mark sits on the write itself and
    // not on the selection before it.
    for (const TraceEntry& entry : with.Trace()) {
        if (entry.crossed) {
            crossed.push_back(entry.Summary());
        }
    }
    EXPECT_EQ(crossed, std::vector<std::string>{"set 49 01 crossed"});
}

TEST_F(TwoAmplifiers, SessionExchangesReachTheModel) {
    CAudioControllerHid session(platform, "hid-a");
    const std::uint8_t level = 0xD0;
    ASSERT_TRUE(GenericSetReport(&session, 32, &level, 1));
    std::uint8_t read = 0;
    ASSERT_TRUE(GenericGetReport(&session, 32, &read, 1));
    EXPECT_EQ(read, 0xD0);
    // Opening the session leaves no entry, so the trace is exactly the two exchanges.
    EXPECT_EQ(with.TraceSummary(), (std::vector<std::string>{"set 32 d0", "get 32 d0"}));

    // Report 15 takes commands but refuses to be read, which gives a model error to follow through
    // the session.
    ASSERT_FALSE(GenericGetReport(&session, 15, &read, 1));
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
}

TEST_F(TwoAmplifiers, UnknownOrAbsentPathDoesNotOpen) {
    // Cleared first, so that an error left by an earlier call cannot satisfy the check.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(platform.Open("hid-c"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // This only arms the fault; the amplifier is present until the read below triggers it.
    with.VanishAfter(0);
    std::uint8_t frame[65] = {32};
    ErrorCode error = ERROR_SUCCESS;
    with.GetFeature(frame, sizeof frame, error);
    EXPECT_EQ(platform.Open("hid-a"), nullptr);
    std::vector<HidInterfaceInfo> found;
    platform.Enumerate(found);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].path, "hid-b");
}

// Ways an amplifier leaves and comes back under the same path.
struct GoneCase {
    const char* name;
    // Must make the amplifier absent, so that the next exchange on an open connection fails.
    std::function<void(InProcessHidPlatform&, SimulatedAmplifier&)> leave;
    // Must restore it under the same path, because the test opens "hid-0" again.
    std::function<void(InProcessHidPlatform&, SimulatedAmplifier&)> comeBack;
};

void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class GoneConnection : public testing::TestWithParam<GoneCase> {};

TEST_P(GoneConnection, StaysGoneAfterTheAmplifierReturns) {
    SimulatedAmplifier amp;
    InProcessHidPlatform platform;
    platform.Plug(amp, "hid-0");
    const auto old = platform.Open("hid-0");
    ASSERT_NE(old, nullptr);

    GetParam().leave(platform, amp);
    std::uint8_t frame[65] = {32};
    EXPECT_FALSE(old->GetFeature(frame, sizeof frame));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_TRUE(old->HasGone());

    GetParam().comeBack(platform, amp);
    // A connection is bound to the device as it was when opened. If it came alive again, a caller
    // could miss that the device had been away and lost its selections.
    EXPECT_TRUE(old->HasGone());
    EXPECT_FALSE(old->SetFeature(frame, sizeof frame));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    const auto fresh = platform.Open("hid-0");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetFeature(frame, sizeof frame));
    EXPECT_FALSE(fresh->HasGone());
}

// Copies exactly four characters behind the report id, so code must have at least that many. A
// failed ASSERT leaves only this function, not the test that called it.
void Command(SimulatedAmplifier& amp, const char* code) {
    std::uint8_t frame[65] = {15};
    std::copy_n(code, 4, frame + 1);
    ErrorCode error = ERROR_SUCCESS;
    ASSERT_TRUE(amp.SetFeature(frame, sizeof frame, error));
}

// The three ways differ in where the absence starts: the platform drops the path, a fault removes
// the device, or the device leaves on its own command. The first is undone by plugging in again,
// the other two by Reappear.
INSTANTIATE_TEST_SUITE_P(
    Ways, GoneConnection,
    testing::Values(
        GoneCase{"Unplugged",
                 [](InProcessHidPlatform& p, SimulatedAmplifier&) { p.Unplug("hid-0"); },
                 [](InProcessHidPlatform& p, SimulatedAmplifier& a) { p.Plug(a, "hid-0"); }},
        GoneCase{"Vanished",
                 [](InProcessHidPlatform&, SimulatedAmplifier& a) {
                     a.VanishAfter(0);
                     std::uint8_t frame[65] = {32};
                     ErrorCode error = ERROR_SUCCESS;
                     // The exchange that makes the armed fault strike; its result is not needed.
                     a.GetFeature(frame, sizeof frame, error);
                 },
                 [](InProcessHidPlatform&, SimulatedAmplifier& a) { a.Reappear(); }},
        GoneCase{"Rebooted",
                 [](InProcessHidPlatform&, SimulatedAmplifier& a) { Command(a, "BOOT"); },
                 [](InProcessHidPlatform&, SimulatedAmplifier& a) { a.Reappear(); }}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zell::sim
