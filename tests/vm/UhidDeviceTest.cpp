// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated amplifier's answers to uhid events, fed without a kernel.
#include <gtest/gtest.h>

#include <linux/input.h>

#include <cstring>
#include <string>

#include "UhidEvents.h"
#include "ampsim/UhidDescriptor.h"
#include "ampsim/UhidDevice.h"
#include "zell/BuildConfig.h"

namespace zell::sim {
namespace {

using namespace uhidtest;

// Frame length of the default variant, report id byte included.
constexpr std::size_t FRAME = 65;

// An amplifier behind its uhid side, with the trace of what reached the model.
class UhidAmplifier : public ::testing::Test {
protected:
    // The identity's second argument comes back as the device's uniq string and the last argument
    // as its phys string, as the create request test shows.
    explicit UhidAmplifier(const AmpVariant& variant = {})
        : amplifier(variant), device(amplifier, IdentityOf(variant, "amp-7"), "zell-ampsim/42") {
        // Records each exchange the model reports, in order, so a test can check both what reached
        // the model and what did not.
        amplifier.onExchange = [this](const TraceEntry& e) { trace.push_back(e.Summary()); };
    }

    // For events that must be answered. A missing reply is recorded as a failure and a
    // value-initialised event is returned, so the caller's checks go on without touching an empty
    // optional; ASSERT_TRUE cannot be used in a function that returns a value.
    uhid_event Answer(const uhid_event& event) {
        std::optional<uhid_event> reply = device.Answer(event);
        EXPECT_TRUE(reply.has_value());
        return reply.value_or(uhid_event{});
    }

    // Declared before the device, which is constructed from it: members are built in declaration
    // order and destroyed in reverse, so the amplifier outlives the device.
    SimulatedAmplifier amplifier;
    UhidDevice device;
    std::vector<std::string> trace;
};

TEST_F(UhidAmplifier, PresentsItselfAsTheAmplifierOnUsb) {
    uhid_event event;
    std::string error;
    ASSERT_TRUE(device.CreateRequest(event, error)) << error;
    const uhid_create2_req& create = event.u.create2;
    EXPECT_EQ(event.type, std::uint32_t{UHID_CREATE2});
    EXPECT_EQ(create.bus, BUS_USB);
    EXPECT_EQ(create.vendor, AMP_USB_VENDOR_ID);
    EXPECT_EQ(create.product, 0x10C2U);
    EXPECT_EQ(create.version, 0x0105U);
    EXPECT_STREQ(reinterpret_cast<const char*>(create.name), "Zell Audio Control Module");
    EXPECT_STREQ(reinterpret_cast<const char*>(create.phys), "zell-ampsim/42");
    EXPECT_STREQ(reinterpret_cast<const char*>(create.uniq), "amp-7");
    const std::vector<std::uint8_t> descriptor = BuildReportDescriptor(amplifier.Variant());
    // The sizes must agree before memcmp, which reads descriptor.size() bytes from both sides.
    ASSERT_EQ(create.rd_size, descriptor.size());
    EXPECT_EQ(std::memcmp(create.rd_data, descriptor.data(), descriptor.size()), 0);
}

// Builds its own amplifier because the fixture's has the default length. One byte over
// UHID_DATA_MAX is the smallest length to refuse; the descriptor tests cover the maximum itself.
// The refusal comes with an error text for the user.
TEST(UhidCreate, AFrameLongerThanUhidCarriesIsRefused) {
    AmpVariant variant;
    variant.reportLength = UHID_DATA_MAX + 1;
    SimulatedAmplifier amplifier(variant);
    UhidDevice device(amplifier, IdentityOf(variant, "amp"), "p");
    uhid_event event;
    std::string error;
    EXPECT_FALSE(device.CreateRequest(event, error));
    EXPECT_NE(error.find("more than uhid carries"), std::string::npos) << error;
}

TEST_F(UhidAmplifier, AnswersAGetWithTheReportIdInByteZero) {
    // Request id 77 differs from report number 1, so a reply that mixed the two up would fail.
    const uhid_event reply = Answer(GetReport(77, 1));
    EXPECT_EQ(reply.type, std::uint32_t{UHID_GET_REPORT_REPLY});
    EXPECT_EQ(reply.u.get_report_reply.id, 77U);
    EXPECT_EQ(reply.u.get_report_reply.err, 0);
    EXPECT_EQ(ReplyData(reply), Frame(FRAME, 1, {1, 5}));
    // The reply carries the full 65-byte frame, while the trace summary shows just the two payload
    // bytes 01 05, without the report id.
    EXPECT_EQ(trace, std::vector<std::string>{"get 1 0105"});
}

TEST_F(UhidAmplifier, ASetReachesTheModelAndReadsBack) {
    // The value is read back through a second request with its own id, so the check covers the
    // model's state and not just the set's acknowledgement.
    const uhid_event set = Answer(SetReport(5, 32, Frame(FRAME, 32, {0xF6})));
    EXPECT_EQ(set.type, std::uint32_t{UHID_SET_REPORT_REPLY});
    EXPECT_EQ(set.u.set_report_reply.id, 5U);
    EXPECT_EQ(set.u.set_report_reply.err, 0);
    EXPECT_EQ(ReplyData(Answer(GetReport(6, 32))), Frame(FRAME, 32, {0xF6}));
    EXPECT_EQ(trace, (std::vector<std::string>{"set 32 f6", "get 32 f6"}));
}

TEST_F(UhidAmplifier, AnInjectedFaultFailsTheExchange) {
    amplifier.FailAt(1, ERROR_GEN_FAILURE);
    const uhid_event reply = Answer(GetReport(3, 1));
    EXPECT_NE(reply.u.get_report_reply.err, 0);
    EXPECT_EQ(reply.u.get_report_reply.size, 0);
    // ERROR_GEN_FAILURE is 31. The failed exchange still appears in the trace, while the reply
    // carries an error and no data.
    EXPECT_EQ(trace, std::vector<std::string>{"get 1 error 31"});
}

// A request the device must turn down, kept as a complete event so that malformed ones can be
// listed beside plain ones.
struct Refusal {
    const char* name;
    uhid_event event;
};

// Adds WithParamInterface instead of TestWithParam, because UhidAmplifier already derives from
// ::testing::Test and a second Test base would be ambiguous.
class Refused : public UhidAmplifier, public ::testing::WithParamInterface<Refusal> {};

// Whatever is refused is answered (the kernel would otherwise wait for the reply), under the
// request's id, with an error, and leaves the amplifier as it was.
TEST_P(Refused, AnsweredWithAnErrorAndNothingChanges) {
    // Snapshot taken before the request, to be compared with the state after it.
    const AmpState before = amplifier.State();
    const uhid_event reply = Answer(GetParam().event);
    const bool get = GetParam().event.type == UHID_GET_REPORT;
    EXPECT_EQ(reply.type, std::uint32_t{get ? UHID_GET_REPORT_REPLY : UHID_SET_REPORT_REPLY});
    EXPECT_EQ(reply.u.get_report_reply.id, 9U);  // both replies lead with the id
    // The err field also sits at the same offset in both replies, right after the id, so reading
    // it through the get member works for a set too.
    EXPECT_NE(reply.u.get_report_reply.err, 0);
    // Just the get reply has a size field; a set reply ends after err.
    if (get) {
        EXPECT_EQ(reply.u.get_report_reply.size, 0);
    }
    EXPECT_EQ(amplifier.State(), before);
}

// A valid set of report 32 whose size field is then raised to 4097, one more than the event's data
// array holds. The size has to be refused before it is used to read the data.
uhid_event Oversized() {
    uhid_event event = SetReport(9, 32, Frame(FRAME, 32, {1}));
    event.u.set_report.size = UHID_DATA_MAX + 1;
    return event;
}

// Each event carries request id 9, which the test expects back. The sets of report 32 differ from
// the accepted one above in a single respect, such as the report type, a frame that starts with
// 33, or a length of 64 instead of 65.
INSTANTIATE_TEST_SUITE_P(
    Requests, Refused,
    ::testing::Values(
        Refusal{"GetOfAnUnknownReport", GetReport(9, 2)},
        Refusal{"GetOfReportZero", GetReport(9, 0)},
        Refusal{"GetOfAWriteOnlyReport", GetReport(9, 15)},
        Refusal{"GetOfAnInputReport", GetReport(9, 1, UHID_INPUT_REPORT)},
        Refusal{"SetOfAnUnknownReport", SetReport(9, 2, Frame(FRAME, 2, {1}))},
        Refusal{"SetOfAReadOnlyReport", SetReport(9, 1, Frame(FRAME, 1, {9, 9}))},
        Refusal{"SetOfAnOutputReport", SetReport(9, 32, Frame(FRAME, 32, {1}), UHID_OUTPUT_REPORT)},
        Refusal{"SetWhoseFrameNamesAnotherReport", SetReport(9, 32, Frame(FRAME, 33, {1}))},
        Refusal{"SetOfAShortFrame", SetReport(9, 32, Frame(FRAME - 1, 32, {1}))},
        Refusal{"SetOfAnEmptyFrame", SetReport(9, 32, {})},
        Refusal{"SetLongerThanUhidCarries", Oversized()}),
    [](const auto& row) { return std::string(row.param.name); });

// The parameter is the bare event type.
class NoReply : public UhidAmplifier, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(NoReply, ForEventsThatTakeNone) {
    EXPECT_FALSE(device.Answer(Event(GetParam())).has_value());
    // An empty trace shows that the event caused no exchange with the model, UHID_OUTPUT included.
    EXPECT_TRUE(trace.empty());
}

// The last value, 0xFFFF, is no uhid event type: an unknown event is passed over without a reply,
// just like the lifecycle events.
INSTANTIATE_TEST_SUITE_P(Events, NoReply,
                         ::testing::Values(UHID_START, UHID_STOP, UHID_OPEN, UHID_CLOSE,
                                           UHID_OUTPUT, 0xFFFFU));

}  // namespace
}  // namespace zell::sim
