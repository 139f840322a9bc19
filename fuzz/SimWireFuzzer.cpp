// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever a simulated amplifier answers reaches the device link through its socket client. The
// input is the peer's side of a conversation: the replies it sends, in order, then it hangs up.
// The client asks who the peer is, then exchanges feature reports until the peer is gone. Every
// answer of the client must be the one the wire rules of SimWire.h give for those replies: a late
// reply is skipped, a reply of a wrong size fails the exchange, a failure status is the exchange's
// error, and a got frame is exactly the frame that was asked for. Whatever the rules say, a reply
// that does not answer the request (another report's frame, another length, a set answered with
// data) is never taken as a success, and nothing of it reaches the caller's frame.
//
// Input: frame length byte | operation bits byte | replies, each a 2-byte little-endian length
// and that many bytes.
#include <sys/socket.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "device/ErrorCodes.h"
#include "device/SimSocketClient.h"
#include "device/SimWire.h"
#include "device/UniqueFd.h"

using namespace zell;
using fuzz::Require;

namespace {

using Bytes = std::vector<std::uint8_t>;

// At most this many replies are queued and exchanges made: well within a socket's queue, so that
// neither side ever waits on the other.
constexpr std::size_t MAX_EXCHANGES = 48;
constexpr std::size_t MAX_FRAME_TRIED = 64;
// Every frame asked for is this report, filled with its id.
constexpr std::uint8_t ASKED_REPORT = 0x20;

struct Answer {
    bool ok = false;
    ErrorCode code = ERROR_SUCCESS;
    Bytes data;
};

// The client as SimWire.h says it must behave, replaying the same replies.
class WireRules {
public:
    explicit WireRules(const std::vector<Bytes>& replies) : replies_(replies) {}

    Answer Next() {
        if (gone_) {
            return {false, ERROR_DEVICE_NOT_CONNECTED, {}};
        }
        const std::uint32_t sequence = ++sequence_;
        for (;;) {
            if (next_ == replies_.size() || replies_[next_].empty()) {
                gone_ = true;
                return {false, ERROR_DEVICE_NOT_CONNECTED, {}};
            }
            const Bytes& reply = replies_[next_++];
            if (reply.size() < simwire::REPLY_HEADER || reply.size() > simwire::MAX_REPLY) {
                return {false, ERROR_IO_DEVICE, {}};
            }
            if (simwire::GetU32(reply.data()) != sequence) {
                continue;
            }
            if (const ErrorCode status = simwire::GetU32(reply.data() + 4); status != 0) {
                return {false, status, {}};
            }
            return {true, ERROR_SUCCESS, Bytes(reply.begin() + simwire::REPLY_HEADER, reply.end())};
        }
    }

    bool Gone() const { return gone_; }

private:
    const std::vector<Bytes>& replies_;
    std::size_t next_ = 0;
    std::uint32_t sequence_ = 0;
    bool gone_ = false;
};

std::vector<Bytes> SplitReplies(std::span<const std::uint8_t> in) {
    std::vector<Bytes> replies;
    while (in.size() >= 2 && replies.size() < MAX_EXCHANGES) {
        const std::size_t length = std::min<std::size_t>(simwire::GetU16(in.data()), in.size() - 2);
        replies.emplace_back(in.begin() + 2, in.begin() + 2 + static_cast<std::ptrdiff_t>(length));
        in = in.subspan(2 + length);
    }
    return replies;
}

// Both ends of the conversation. The peer's end stays open for reading the client's requests:
// closing it would fail the client's sends before it reads any reply.
struct Conversation {
    UniqueFd client;
    UniqueFd peer;
};

// Queues the replies on the peer's end and hangs up its sending side, so that the client reads
// the end of the conversation instead of waiting. Only the replies that were queued count.
Conversation QueueReplies(std::vector<Bytes>& replies) {
    int ends[2] = {-1, -1};
    Require(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) == 0,
            "a socket pair can be made");
    Conversation conversation{UniqueFd(ends[0]), UniqueFd(ends[1])};
    std::size_t queued = 0;
    while (queued < replies.size() &&
           ::send(conversation.peer.Get(), replies[queued].data(), replies[queued].size(),
                  MSG_DONTWAIT | MSG_NOSIGNAL) >= 0) {
        ++queued;
    }
    replies.resize(queued);
    ::shutdown(conversation.peer.Get(), SHUT_WR);
    return conversation;
}

void CheckIdentity(HidConnection& connection, const simwire::Identity& identity) {
    HidAttributes attributes;
    Require(connection.ReadAttributes(attributes) && attributes.vendorId == identity.vendorId &&
                attributes.productId == identity.productId &&
                attributes.versionNumber == identity.versionNumber,
            "the attributes are the identity's");
    Require(connection.FeatureReportByteLength() == identity.reportLength,
            "the feature report length is the identity's");
    std::string text;
    Require(connection.ReadString(HidStringKind::Product, text) && text == identity.product,
            "the product string is the identity's");
}

// Identify: the connection opens exactly when the matching reply holds one whole identity, and
// an identity read back from the wire is written the same way again.
std::unique_ptr<HidConnection> Open(UniqueFd client, WireRules& rules) {
    const Answer answer = rules.Next();
    simwire::Identity identity;
    const bool decoded = answer.ok && simwire::DecodeIdentity(answer.data, identity);
    if (decoded) {
        Require(simwire::EncodeIdentity(identity) == answer.data,
                "an identity is written as it was read");
    }
    // The lock beside the name is never taken here.
    auto connection = OpenSimulatorConnection(std::move(client), "/nonexistent/zell-fuzz.sock");
    Require((connection != nullptr) == decoded, "the client opens exactly on a whole identity");
    if (connection == nullptr) {
        Require(GetLastError() == (answer.ok ? ERROR_IO_DEVICE : answer.code),
                "a failed identify says why");
        return nullptr;
    }
    CheckIdentity(*connection, identity);
    return connection;
}

// A successful reply answers the request only with the asked report's frame of the asked
// length (a get) or with no data at all (a set).
bool Answers(const Answer& answer, bool get, std::size_t length) {
    if (!get) {
        return answer.data.empty();
    }
    return answer.data.size() == length && answer.data[0] == ASKED_REPORT;
}

void Exchange(HidConnection& connection, WireRules& rules, bool get, std::size_t length) {
    const Bytes asked(length, ASKED_REPORT);
    Bytes frame = asked;
    const Answer reply = rules.Next();
    const bool answers = reply.ok && Answers(reply, get, length);
    const Answer expected = reply.ok && !answers ? Answer{false, ERROR_IO_DEVICE, {}} : reply;
    SetLastError(ERROR_SUCCESS);
    const bool ok = get ? connection.GetFeature(frame.data(), length)
                        : connection.SetFeature(frame.data(), length);
    Require(ok == expected.ok, "an exchange succeeds exactly when its reply says so");
    if (!ok) {
        Require(GetLastError() == expected.code, "a failed exchange has the reply's error");
        Require(frame == asked, "nothing of a failed exchange's reply is taken");
        return;
    }
    Require(answers, "a reply that does not answer the request is never a success");
    if (get) {
        Require(frame[0] == ASKED_REPORT && frame == reply.data,
                "a got frame is the asked report's frame from the reply");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t length = 1 + data[0] % MAX_FRAME_TRIED;
    const std::uint8_t operations = data[1];
    std::vector<Bytes> replies = SplitReplies(std::span(data + 2, size - 2));
    Conversation conversation = QueueReplies(replies);
    WireRules rules(replies);

    auto connection = Open(std::move(conversation.client), rules);
    if (connection == nullptr) {
        return 0;
    }
    for (std::size_t i = 0; i < MAX_EXCHANGES && !rules.Gone(); ++i) {
        Exchange(*connection, rules, (operations >> (i % 8) & 1) != 0, length);
    }
    Require(connection->HasGone(), "a peer that hung up is gone");
    Exchange(*connection, rules, true, length);
    return 0;
}
