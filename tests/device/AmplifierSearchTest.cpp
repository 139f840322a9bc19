// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/AmplifierSearch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QSocketNotifier>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "device/ErrorCodes.h"
#include "zell/BuildConfig.h"

namespace zell {
namespace {

using namespace std::chrono_literals;

// Runs AmplifierSearch against a scripted HID platform and checks the answers that come back
// through its searched signal. A test gives GatedPlatform a device list, makes requests, and lets
// QSignalSpy turn the event loop so that an answer found on another thread reaches the test's own.
// The platform's mutex guards the gate, the enumeration count and the thread ids, which the
// searching threads and the test share. A test that wants to hold a search closes the gate before
// the request and opens it again before it expects an answer.
void EnsureApplication() {
    // QCoreApplication keeps references to argc and argv for as long as it lives, so they must be
    // static and not locals of this call.
    static int argc = 1;
    static char name[] = "tst_devicewatch";
    static char* argv[] = {name, nullptr};
    // A process can have only one application object, so a later test uses the one that already
    // exists.
    if (QCoreApplication::instance() == nullptr) {
        static const auto app = std::make_unique<QCoreApplication>(argc, argv);
    }
}

// A connection that gives its attributes and an empty string but fails each feature report, so an
// amplifier found through it was recognised without a successful report exchange.
class Identified final : public HidConnection {
public:
    explicit Identified(HidAttributes attributes) : attributes_(attributes) {}
    bool ReadAttributes(HidAttributes& out) override {
        out = attributes_;
        return true;
    }
    bool ReadString(HidStringKind /*kind*/, std::string& out) override {
        out.clear();
        return true;
    }
    std::size_t FeatureReportByteLength() override { return 65; }
    bool GetFeature(std::uint8_t* /*frame*/, std::size_t /*length*/) override { return false; }
    bool SetFeature(const std::uint8_t* /*frame*/, std::size_t /*length*/) override {
        return false;
    }
    bool HasGone() override { return false; }

private:
    HidAttributes attributes_;
};

// Devices that answer at once, and a gate that can keep a search standing in the enumeration
// until the test lets it go on.
class GatedPlatform final : public HidPlatform {
public:
    explicit GatedPlatform(std::vector<HidInterfaceInfo> devices) : devices_(std::move(devices)) {}

    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        // The count and the thread id are recorded before the wait, so a test can see that a
        // search has begun while it still stands at the gate. Waiting releases the mutex, which
        // lets a second search come in and lets the test open the gate.
        std::unique_lock lock(mutex_);
        ++enumerations_;
        threads_.push_back(std::this_thread::get_id());
        // Both the test, waiting for a count, and searches, waiting for the gate, sleep on this
        // one condition variable; waking a single thread could pick the wrong one.
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        out = devices_;
        return true;
    }
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        // Read without the mutex: devices_ is not changed after construction, so several searches
        // can go through it at once.
        for (const HidInterfaceInfo& device : devices_) {
            if (device.path == path) {
                return std::make_unique<Identified>(
                    HidAttributes{12, device.vendorId, device.productId, 0x0100});
            }
        }
        // The last error is kept per thread, so this sets it for the thread that tried to open the
        // path.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }

    // Holds back searches that reach the gate from now on; one that has already passed it runs to
    // its end. Nobody needs waking, since closing never ends a wait.
    void Close() {
        const std::lock_guard lock(mutex_);
        open_ = false;
    }
    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Waits (without the event loop) until `count` enumerations have begun.
    bool AwaitEnumerations(int count) {
        std::unique_lock lock(mutex_);
        // Gives false after five seconds, so a search that never starts fails the test and does
        // not hang it.
        return changed_.wait_for(lock, 5s, [&] { return enumerations_ >= count; });
    }
    int Enumerations() {
        const std::lock_guard lock(mutex_);
        return enumerations_;
    }
    std::vector<std::thread::id> Threads() {
        const std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::vector<HidInterfaceInfo> devices_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int enumerations_ = 0;
    std::vector<std::thread::id> threads_;
};

HidInterfaceInfo Amplifier(std::string path, std::uint16_t productId) {
    return {std::move(path), AMP_USB_VENDOR_ID, productId, {}};
}

using Answer = std::pair<quint64, FoundAmplifier>;

// Keeps the order in which the signals arrived, so back() is the latest answer. The signal's first
// argument is the request number and its second the amplifier found.
std::vector<Answer> Answers(const QSignalSpy& spy) {
    std::vector<Answer> answers;
    for (const QList<QVariant>& call : spy) {
        answers.emplace_back(call[0].value<quint64>(), call[1].value<FoundAmplifier>());
    }
    return answers;
}

// One row: the devices the platform lists and the answer they must lead to. The name also becomes
// part of the test's name.
struct SearchCase {
    const char* name;
    std::vector<HidInterfaceInfo> devices;
    FoundAmplifier expected;
};

class AmplifierSearchFinds : public ::testing::TestWithParam<SearchCase> {};

// The answer comes to the thread that asked, from a search that ran on another one.
TEST_P(AmplifierSearchFinds, TheAmplifierTheWindowWouldChoose) {
    EnsureApplication();
    // The platform is declared before the search, so it is destroyed after it and outlives the
    // threads that call into it.
    GatedPlatform platform(GetParam().devices);
    AmplifierSearch search(platform);
    ASSERT_TRUE(search.Works());
    // The spy is connected before the request, so even a very quick answer is recorded.
    QSignalSpy spy(&search, &AmplifierSearch::searched);

    const quint64 request = search.Request();

    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(Answers(spy), (std::vector<Answer>{{request, GetParam().expected}}));
    for (const std::thread::id thread : platform.Threads()) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

// In the second row sim:/a is listed first but sim:/b is expected: the model with USB input wins
// over the order of the list. In the third, a device of another vendor comes first and is passed
// over, and the last field is false because the amplifier found has no USB input.
INSTANTIATE_TEST_SUITE_P(
    Devices, AmplifierSearchFinds,
    ::testing::Values(SearchCase{"nothing", {}, FoundAmplifier{}},
                      SearchCase{"the USB model after the other one",
                                 {Amplifier("sim:/a", PRODUCT_ID_WITHOUT_USB_INPUT),
                                  Amplifier("sim:/b", PRODUCT_ID_WITH_USB_INPUT)},
                                 FoundAmplifier{true, "sim:/b", true}},
                      SearchCase{"the other model alone",
                                 {HidInterfaceInfo{"/dev/hidraw0", 0x046D, 0xC31C, {}},
                                  Amplifier("/dev/hidraw1", PRODUCT_ID_WITHOUT_USB_INPUT)},
                                 FoundAmplifier{true, "/dev/hidraw1", false}}),
    [](const ::testing::TestParamInfo<SearchCase>& param) {
        std::string name = param.param.name;
        // Test names may hold only letters, digits and underscores, so "the other model alone"
        // becomes "the_other_model_alone".
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

// Requests made while both searchers are busy cost one more search, not one each: the first
// searcher free takes the newest, and the last answer to reach the window is the one to it.
TEST(AmplifierSearch, RequestsWhileSearchersAreBusyShareTheNextSearch) {
    EnsureApplication();
    GatedPlatform platform({Amplifier("sim:/a", PRODUCT_ID_WITH_USB_INPUT)});
    AmplifierSearch search(platform);
    QSignalSpy spy(&search, &AmplifierSearch::searched);
    platform.Close();
    search.Request();
    // Waiting here makes sure the first request occupies a searcher before the second is made;
    // otherwise the two could share one search and the count below would not hold.
    ASSERT_TRUE(platform.AwaitEnumerations(1));
    search.Request();
    ASSERT_TRUE(platform.AwaitEnumerations(2));
    // Both searchers now stand at the gate, so these three requests have to wait, and only the
    // newest needs an answer.
    search.Request();
    search.Request();
    const quint64 newest = search.Request();
    platform.Open();

    const auto answered = [&] { return !spy.isEmpty() && Answers(spy).back().first == newest; };
    // Answers to older requests may arrive first, so the loop goes on until the newest is the last
    // one recorded, for at most 100 turns of 50 ms, about five seconds.
    for (int turn = 0; turn < 100 && !answered(); ++turn) {
        spy.wait(50);
    }
    ASSERT_TRUE(answered());
    EXPECT_EQ(Answers(spy).back().second, (FoundAmplifier{true, "sim:/a", true}));
    // Two searches held at the gate and one for the three requests that waited: five requests,
    // three enumerations.
    EXPECT_EQ(platform.Enumerations(), 3);
}

// With the notifiers under it disabled (as the window does while an action waits for the
// amplifier), an answer waits; it comes once they are enabled again.
TEST(AmplifierSearch, AnswerWaitsWhileItsNotifierIsDisabled) {
    EnsureApplication();
    GatedPlatform platform({Amplifier("sim:/a", PRODUCT_ID_WITH_USB_INPUT)});
    AmplifierSearch search(platform);
    QSignalSpy spy(&search, &AmplifierSearch::searched);
    const QList<QSocketNotifier*> notifiers = search.findChildren<QSocketNotifier*>();
    // Without a notifier to disable, the rest of the test would prove nothing.
    ASSERT_FALSE(notifiers.isEmpty());
    for (QSocketNotifier* notifier : notifiers) {
        notifier->setEnabled(false);
    }

    const quint64 request = search.Request();
    // The search has demonstrably begun, so the silence that follows is not just a search that
    // never started.
    ASSERT_TRUE(platform.AwaitEnumerations(1));
    EXPECT_FALSE(spy.wait(300));

    for (QSocketNotifier* notifier : notifiers) {
        notifier->setEnabled(true);
    }
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(Answers(spy).at(0).first, request);
}

// A search still under way when the object goes does not outlive it.
TEST(AmplifierSearch, EndsWithASearchUnderWay) {
    EnsureApplication();
    GatedPlatform platform({});
    auto search = std::make_unique<AmplifierSearch>(platform);
    platform.Close();
    search->Request();
    ASSERT_TRUE(platform.AwaitEnumerations(1));
    // The gate must be opened from another thread, because destroying the search keeps this one
    // busy while an enumeration is held. The delay lets the destruction begin first.
    std::thread opener([&platform] {
        std::this_thread::sleep_for(100ms);
        platform.Open();
    });
    search.reset();
    opener.join();
    // Read after the search is gone, so the count is final: the one request accounts for one
    // enumeration, and the bound leaves room for one more.
    EXPECT_LE(platform.Enumerations(), 2);
}

}  // namespace
}  // namespace zell
