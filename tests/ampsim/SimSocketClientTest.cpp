// SPDX-License-Identifier: GPL-3.0-or-later
// The device layer's simulator client against peers that misbehave on purpose.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include "SimProcess.h"
#include "device/ErrorCodes.h"
#include "device/SimSocketClient.h"
#include "device/SimWire.h"
#include "device/UniqueFd.h"

namespace zell {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// The structure starts zeroed and the copy leaves its last byte alone, so the path stays
// terminated. A path too long for sun_path is cut short without an error, which is why the tests
// keep socket names brief.
sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// SOCK_SEQPACKET keeps message boundaries, so one send by a peer arrives as one reply. Once listen
// succeeds, the kernel completes connections into the backlog of 4 before anyone accepts them.
// Tests can therefore connect at once, or use the bare listener as a peer that stays silent.
UniqueFd Listen(const std::string& path) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    const sockaddr_un address = Address(path);
    EXPECT_EQ(::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd.Get(), 4), 0);
    return fd;
}

// Lays out a reply as sequence number, status, then the optional data. The data therefore starts
// at simwire::REPLY_HEADER, the offset at which the altered replies further down are patched or
// cut.
Bytes Reply(std::uint32_t sequence, ErrorCode status, const Bytes& data = {}) {
    Bytes reply;
    simwire::PutU32(reply, sequence);
    simwire::PutU32(reply, status);
    reply.insert(reply.end(), data.begin(), data.end());
    return reply;
}

// Byte 0 of a request is the operation and bytes 1 to 4 hold its sequence number. The request must
// have at least five bytes, as nothing here checks its length.
std::uint32_t SequenceOf(const Bytes& request) {
    return simwire::GetU32(&request[1]);
}

// The report length of 9 sets the size of the feature frames in these tests: one byte for the
// report number and eight of payload, as in {32, 0, 0, 0, 0, 0, 0, 0, 0}.
Bytes GoodIdentity() {
    return simwire::EncodeIdentity({0x1209, 0x10C2, 0x0105, 9, "Velmora", "Zell", "1"});
}

// A peer that answers each request with the messages the test scripts, each `delay` late; no
// answer hangs up.
using Script = std::function<std::optional<std::vector<Bytes>>(const Bytes& request)>;

// Serves a single connection on a thread of its own. The script runs on that thread, so whatever
// it captures by reference must outlive the peer.
class ScriptedPeer {
public:
    // The listener is bound and listening before the constructor returns, so a test may connect
    // straight away without waiting for the thread to get going.
    ScriptedPeer(const std::string& path, Script script,
                 std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : listener_(Listen(path)),
          stop_(::eventfd(0, EFD_CLOEXEC)),
          script_(std::move(script)),
          delay_(delay) {
        // Started last because Serve() uses the listener, the stop descriptor, the script and the
        // delay, which must all be in place by then.
        thread_ = std::thread([this] { Serve(); });
    }
    // Writing to the eventfd wakes a blocked Wait(). Nobody reads the counter back, so it stays
    // readable and later waits end at once too. The join still sits out replies already being sent
    // with their delays.
    ~ScriptedPeer() {
        // An eventfd takes exactly an eight-byte integer, hence the fixed-width type.
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stop_.Get(), &one, sizeof one);
        thread_.join();
    }

private:
    // False when the test is over.
    bool Wait(int fd) {
        // Waits without a time limit on the given descriptor and the stop signal together. When
        // both are ready the stop signal wins, so a client that keeps sending cannot hold up the
        // destructor. A failed poll also ends the serving.
        pollfd fds[2] = {{fd, POLLIN, 0}, {stop_.Get(), POLLIN, 0}};
        return ::poll(fds, 2, -1) > 0 && fds[1].revents == 0;
    }

    void Serve() {
        if (!Wait(listener_.Get())) {
            return;
        }
        const UniqueFd client(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        // One recv takes one whole request, so the buffer is sized for the longest and can be
        // reused; the script gets a copy of just the n bytes received.
        Bytes request(simwire::MAX_REQUEST);
        while (Wait(client.Get())) {
            const ssize_t n = ::recv(client.Get(), request.data(), request.size(), 0);
            // Zero means the client closed its end and a negative value is an error. Either way
            // the thread ends, and leaving the function closes the connection.
            if (n <= 0) {
                return;
            }
            const auto replies = script_(Bytes(request.begin(), request.begin() + n));
            // No value and an empty list differ: the first closes the connection, the second sends
            // nothing and keeps it open for the next request.
            if (!replies) {
                return;  // hang up
            }
            // The delay comes before each message, so two replies at 300 ms take 600 ms. The
            // client may have timed out and closed by then; MSG_NOSIGNAL turns that into a failed
            // send instead of a SIGPIPE that would end the test program.
            for (const Bytes& reply : *replies) {
                std::this_thread::sleep_for(delay_);
                ::send(client.Get(), reply.data(), reply.size(), MSG_NOSIGNAL);
            }
        }
    }

    UniqueFd listener_;
    UniqueFd stop_;
    Script script_;
    std::chrono::milliseconds delay_;
    std::thread thread_;
};

// Identifies itself properly, then answers feature exchanges as `exchange` says.
Script AfterIdentity(const Script& exchange) {
    // The exchange is captured by value because the returned script outlives the argument. The
    // identity reply goes through the same peer and so is subject to the same delay, which the
    // connection timeout has to allow for.
    return [exchange](const Bytes& request) -> std::optional<std::vector<Bytes>> {
        if (request[0] == simwire::OP_IDENTIFY) {
            return std::vector<Bytes>{Reply(SequenceOf(request), ERROR_SUCCESS, GoodIdentity())};
        }
        return exchange(request);
    };
}

// The folder belongs to the fixture, so it is removed after the test body's own listeners and
// peers have been destroyed.
class MisbehavingPeer : public ::testing::Test {
protected:
    std::string Path() const { return dir.Path() + "/peer.sock"; }

    testproc::TempDir dir;
};

TEST_F(MisbehavingPeer, ThatNeverAnswersTimesOut) {
    const UniqueFd listener = Listen(Path());  // connections queue, nobody accepts
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ConnectSimulator(Path(), 50ms), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SEM_TIMEOUT);
    // The bound is far above the 50 ms timeout, so a slow machine passes while a connect that
    // ignores its timeout does not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(MisbehavingPeer, NobodyServingIsNotConnected) {
    { const UniqueFd gone = Listen(Path()); }
    // Closing the listener leaves its socket file behind, so this connect finds a name with nobody
    // listening. The second path was never created, and the two cases must report different
    // errors.
    EXPECT_EQ(ConnectSimulator(Path()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(ConnectSimulator(dir.Path() + "/missing.sock"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(MisbehavingPeer, WithAnIdentityThatLiesAboutItsLengthsIsRefused) {
    Bytes identity = GoodIdentity();
    identity[8] = 200;  // manufacturer longer than the whole message
    // The script reads identity by reference from the peer's thread; it is declared before the
    // peer so that it is still there until the thread has been joined.
    ScriptedPeer peer(Path(), [&](const Bytes& request) {
        return std::optional(std::vector<Bytes>{Reply(SequenceOf(request), 0, identity)});
    });
    EXPECT_EQ(ConnectSimulator(Path()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_IO_DEVICE);
}

// A stale reply shortly before the deadline is no answer, and it must not start a new wait:
// the exchange still ends 400 ms after it began.
TEST_F(MisbehavingPeer, ExchangeHasOneDeadlineWhateverArrivesMeanwhile) {
    ScriptedPeer peer(
        Path(), AfterIdentity([](const Bytes& request) {
            // One less than the sequence asked for makes this a reply to an earlier request, which
            // the client has to skip.
            return std::optional(std::vector<Bytes>{Reply(SequenceOf(request) - 1, 0)});
        }),
        300ms);
    // The identity arrives after 300 ms, inside the 400 ms allowed, so connecting succeeds and the
    // test reaches the exchange it is about.
    const auto connection = ConnectSimulator(Path(), 400ms);
    ASSERT_NE(connection, nullptr);
    Bytes frame{32, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(connection->GetFeature(frame.data(), frame.size()));
    EXPECT_EQ(GetLastError(), ERROR_SEM_TIMEOUT);
    // The stale reply comes at about 300 ms. A client that restarted its 400 ms wait there would
    // end near 700 ms, one that keeps its deadline near 400 ms; 600 ms tells them apart.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 600ms);
}

struct ExchangeCase {
    const char* name;
    Script exchange;
    bool ok;
    // Compared only when the exchange is expected to fail; the rows that succeed put 0 here.
    ErrorCode code;
    bool gone;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a dump
// of its bytes, so it must stay in the namespace of the type.
void PrintTo(const ExchangeCase& c, std::ostream* os) {
    *os << c.name;
}

class PeerAnswer : public MisbehavingPeer, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(PeerAnswer, IsTakenForWhatItIs) {
    ScriptedPeer peer(Path(), AfterIdentity(GetParam().exchange));
    const auto connection = ConnectSimulator(Path(), 200ms);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->FeatureReportByteLength(), 9U);
    const Bytes asked{32, 0, 0, 0, 0, 0, 0, 0, 0};
    // The request is kept apart from the working frame so that a failed exchange can be shown to
    // have left the caller's buffer untouched.
    Bytes frame = asked;
    const bool ok = connection->GetFeature(frame.data(), frame.size());
    EXPECT_EQ(ok, GetParam().ok);
    if (ok) {
        EXPECT_EQ(frame, (Bytes{32, 7, 0, 0, 0, 0, 0, 0, 0}));
    } else {
        EXPECT_EQ(GetLastError(), GetParam().code);
        EXPECT_EQ(frame, asked) << "nothing of a refused reply is taken";
    }
    EXPECT_EQ(connection->HasGone(), GetParam().gone);
}

// Echoes the frame of the request and sets its first payload byte to 7, so {32, 0, 0, ...} comes
// back as {32, 7, 0, ...}. The 7 proves that the client copied the reply and did not just keep its
// own buffer.
std::optional<std::vector<Bytes>> Answer(const Bytes& request) {
    Bytes frame(request.begin() + simwire::REQUEST_HEADER, request.end());
    frame[1] = 7;
    return std::vector<Bytes>{Reply(SequenceOf(request), 0, frame)};
}

// The proper answer, changed by `change` before it goes out.
Script Altered(const std::function<void(Bytes& reply)>& change) {
    return [change](const Bytes& request) {
        auto replies = *Answer(request);
        change(replies.front());
        return std::optional(replies);
    };
}

// A set is answered by its status alone: a reply that carries a frame answers something else.
TEST_F(MisbehavingPeer, SetAnsweredWithAFrameFails) {
    // Answer gives the right sequence, a success status and a frame of the right length, so the
    // frame's presence is the one thing left to refuse.
    ScriptedPeer peer(Path(), AfterIdentity(Answer));
    const auto connection = ConnectSimulator(Path(), 200ms);
    ASSERT_NE(connection, nullptr);
    const Bytes frame{32, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(connection->SetFeature(frame.data(), frame.size()));
    EXPECT_EQ(GetLastError(), ERROR_IO_DEVICE);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, PeerAnswer,
    ::testing::Values(
        ExchangeCase{"Proper", Answer, true, 0, false},
        ExchangeCase{"LateReplyOfAnEarlierRequestFirst",
                     [](const Bytes& request) {
                         auto replies = *Answer(request);
                         // The stale reply carries an error status: a client that took it for the
                         // answer would fail, while this row expects success from the second
                         // message.
                         replies.insert(replies.begin(), Reply(SequenceOf(request) - 1, 31));
                         return std::optional(replies);
                     },
                     true, 0, false},
        ExchangeCase{"StatusOfTheDevice",
                     [](const Bytes& request) {
                         return std::optional(std::vector<Bytes>{Reply(SequenceOf(request), 31)});
                     },
                     false, ERROR_GEN_FAILURE, false},
        ExchangeCase{"FrameOfAnotherLength",
                     [](const Bytes& request) {
                         return std::optional(
                             std::vector<Bytes>{Reply(SequenceOf(request), 0, Bytes(4, 1))});
                     },
                     false, ERROR_IO_DEVICE, false},
        // The right sequence and length, but report 1's frame: the firmware version's bytes
        // must not pass for the master volume's.
        ExchangeCase{"FrameOfAnotherReport",
                     Altered([](Bytes& reply) { reply[simwire::REPLY_HEADER] = 1; }), false,
                     ERROR_IO_DEVICE, false},
        ExchangeCase{"FrameOneByteLonger", Altered([](Bytes& reply) { reply.push_back(7); }), false,
                     ERROR_IO_DEVICE, false},
        ExchangeCase{"LongerThanAnyFrame",
                     Altered([](Bytes& reply) { reply.resize(simwire::MAX_REPLY + 1, 7); }), false,
                     ERROR_IO_DEVICE, false},
        ExchangeCase{"OnlyTheHeader",
                     Altered([](Bytes& reply) { reply.resize(simwire::REPLY_HEADER); }), false,
                     ERROR_IO_DEVICE, false},
        // A reply numbered for a request not yet made answers nothing: the exchange waits on.
        ExchangeCase{"SequenceOfAnotherRequest", Altered([](Bytes& reply) {
                         // Only the sequence number changes, to one more than the request's; the
                         // frame behind the header is carried over. The client ignores the reply
                         // and runs into its 200 ms timeout.
                         reply = Reply(simwire::GetU32(reply.data()) + 1, ERROR_SUCCESS,
                                       Bytes(reply.begin() + simwire::REPLY_HEADER, reply.end()));
                     }),
                     false, ERROR_SEM_TIMEOUT, false},
        ExchangeCase{"TooShortForAHeader",
                     [](const Bytes&) {
                         // Two bytes cannot hold a sequence number, so this cannot be skipped as
                         // another request's reply; it fails the exchange at once.
                         return std::optional(std::vector<Bytes>{Bytes{1, 2}});
                     },
                     false, ERROR_IO_DEVICE, false},
        ExchangeCase{"HangsUp", [](const Bytes&) { return std::optional<std::vector<Bytes>>(); },
                     false, ERROR_DEVICE_NOT_CONNECTED, true},
        ExchangeCase{"Silent", [](const Bytes&) { return std::optional(std::vector<Bytes>{}); },
                     false, ERROR_SEM_TIMEOUT, false}),
    [](const auto& row) { return std::string(row.param.name); });

struct IdentityCase {
    const char* name;
    Bytes bytes;
    bool valid;
};

void PrintTo(const IdentityCase& c, std::ostream* os) {
    *os << c.name;
}

class IdentityDecoding : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(IdentityDecoding, AcceptsOnlyAWholeWellFormedRecord) {
    simwire::Identity identity;
    EXPECT_EQ(simwire::DecodeIdentity(GetParam().bytes, identity), GetParam().valid);
}

// Takes its argument by value, so the caller's record is unchanged. Lengths must not exceed the
// record's size, or resize would add zeros instead of cutting.
Bytes Cut(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

Bytes Changed(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

// Byte 8 holds the manufacturer's length, so cutting to 8 bytes keeps the numbers and drops the
// strings, while 255 there points past the end. Cutting one byte takes the end of the serial
// number.
INSTANTIATE_TEST_SUITE_P(
    Records, IdentityDecoding,
    ::testing::Values(IdentityCase{"Whole", GoodIdentity(), true}, IdentityCase{"Empty", {}, false},
                      IdentityCase{"WithoutStrings", Cut(GoodIdentity(), 8), false},
                      IdentityCase{"LastStringCut", Cut(GoodIdentity(), GoodIdentity().size() - 1),
                                   false},
                      IdentityCase{"StringRunsPastTheEnd", Changed(GoodIdentity(), 8, 255), false},
                      IdentityCase{"TrailingByte",
                                   [] {
                                       Bytes b = GoodIdentity();
                                       b.push_back(0);
                                       return b;
                                   }(),
                                   false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(IdentityDecoding, ReadsBackWhatWasEncoded) {
    simwire::Identity identity;
    // The numbers all differ, as do the strings, so two fields swapped in decoding would show up
    // below.
    ASSERT_TRUE(simwire::DecodeIdentity(GoodIdentity(), identity));
    EXPECT_EQ(identity.vendorId, 0x1209);
    EXPECT_EQ(identity.productId, 0x10C2);
    EXPECT_EQ(identity.versionNumber, 0x0105);
    EXPECT_EQ(identity.reportLength, 9);
    EXPECT_EQ(identity.manufacturer, "Velmora");
    EXPECT_EQ(identity.product, "Zell");
    EXPECT_EQ(identity.serialNumber, "1");
}

}  // namespace
}  // namespace zell
