// SPDX-License-Identifier: GPL-3.0-or-later
// Every transfer zellctl makes, its connection reads included, runs inside the amplifier's
// action lock: no other program's selector write and the report it selects for ever have one of
// them in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "device/ErrorCodes.h"

namespace zell::cli {
namespace {

// What went on at the device, in order: "lock", "unlock", "get 21", "set 80".
using Events = std::vector<std::string>;

class WatchedConnection final : public HidConnection {
public:
    WatchedConnection(std::unique_ptr<HidConnection> inner, Events& events, bool refuseLock)
        : inner_(std::move(inner)), events_(events), refuseLock_(refuseLock) {}

    bool ReadAttributes(HidAttributes& out) override { return inner_->ReadAttributes(out); }
    bool ReadString(HidStringKind kind, std::string& out) override {
        return inner_->ReadString(kind, out);
    }
    std::size_t FeatureReportByteLength() override { return inner_->FeatureReportByteLength(); }
    bool GetFeature(std::uint8_t* frame, std::size_t length) override {
        events_.push_back("get " + std::to_string(frame[0]));
        return inner_->GetFeature(frame, length);
    }
    bool SetFeature(const std::uint8_t* frame, std::size_t length) override {
        events_.push_back("set " + std::to_string(frame[0]));
        return inner_->SetFeature(frame, length);
    }
    bool HasGone() override { return inner_->HasGone(); }
    LockAttempt TryLockExclusive() override {
        if (refuseLock_) {
            SetLastError(ERROR_ACCESS_DENIED);
            return LockAttempt::Failed;
        }
        const LockAttempt attempt = inner_->TryLockExclusive();
        if (attempt == LockAttempt::Taken) {
            events_.emplace_back("lock");
        }
        return attempt;
    }
    void UnlockExclusive() override {
        events_.emplace_back("unlock");
        inner_->UnlockExclusive();
    }

private:
    std::unique_ptr<HidConnection> inner_;
    Events& events_;
    bool refuseLock_;
};

class WatchedPlatform final : public HidPlatform {
public:
    explicit WatchedPlatform(HidPlatform& inner) : inner_(inner) {}

    bool Enumerate(std::vector<HidInterfaceInfo>& out) override { return inner_.Enumerate(out); }
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        auto connection = inner_.Open(path);
        if (!connection) {
            return nullptr;
        }
        return std::make_unique<WatchedConnection>(std::move(connection), events, refuseLock);
    }

    Events events;
    bool refuseLock = false;

private:
    HidPlatform& inner_;
};

// The transfers made while the lock was not held.
Events OutsideTheLock(const Events& events) {
    Events outside;
    bool held = false;
    for (const std::string& event : events) {
        if (event == "lock" || event == "unlock") {
            held = event == "lock";
        } else if (!held) {
            outside.push_back(event);
        }
    }
    return outside;
}

struct VerbCase {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const VerbCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryTransfer : public ConnectedAmplifier, public ::testing::WithParamInterface<VerbCase> {
protected:
    WatchedPlatform watched{platform};
};

TEST_P(EveryTransfer, RunsUnderTheAmplifiersLock) {
    const Outcome o = Zellctl(watched, GetParam().args);
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_NE(std::ranges::count(watched.events, std::string("get 21")), 0)
        << "the connection read of the installed options was made";
    EXPECT_EQ(OutsideTheLock(watched.events), Events{});
}

// The verbs that read report 21 before their action: show and the eq response connect as the
// window does, a Dante setting asks first whether the network option is there.
INSTANTIATE_TEST_SUITE_P(Verbs, EveryTransfer,
                         ::testing::Values(VerbCase{"Show", {"show"}},
                                           VerbCase{"ShowMic", {"show", "--mic"}},
                                           VerbCase{"EqResponse", {"eq-response"}},
                                           VerbCase{"DanteLevel", {"set", "input", "dante", "-10"}},
                                           VerbCase{"DanteMute", {"set", "mute", "dante", "on"}}),
                         [](const auto& row) { return std::string(row.param.name); });

// A lock that cannot be tried at all ends the action before its first transfer, with the
// failure line of the action it was for.
TEST_F(ConnectedAmplifier, ALockThatCannotBeTakenStopsTheConnectionRead) {
    WatchedPlatform watched(platform);
    watched.refuseLock = true;
    const Outcome show = Zellctl(watched, {"show"});
    const Outcome dante = Zellctl(watched, {"set", "mute", "dante", "on"});
    EXPECT_EQ(show.code, 1);
    EXPECT_EQ(show.err, "Get All Settings: GenericGetReport failed: Access is denied. (5)\n");
    EXPECT_EQ(dante.code, 1);
    EXPECT_EQ(dante.err, "Set Dante Mute: GenericGetReport failed: Access is denied. (5)\n");
    EXPECT_EQ(watched.events, Events{});
    EXPECT_TRUE(amp.Trace().empty());
}

}  // namespace
}  // namespace zell::cli
