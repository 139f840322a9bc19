// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/AmplifierSearch.h"
#include "zell/BuildConfig.h"

namespace zell {
namespace {

// The event loop the answers come through; one per process, shared with the watcher tests.
void Application() {
    static int argc = 1;
    static char name[] = "tst_win_devicewatch";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        static const auto application = std::make_unique<QCoreApplication>(argc, argv);
    }
}

class Identified final : public HidConnection {
public:
    bool ReadAttributes(HidAttributes& out) override {
        out = HidAttributes{12, AMP_USB_VENDOR_ID, PRODUCT_ID_WITH_USB_INPUT, 0x0100};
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
};

// One amplifier that answers at once; remembers the threads the searches ran on.
class OneAmplifier final : public HidPlatform {
public:
    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        searchedOn_ = std::this_thread::get_id();
        out = {{"sim:amp", AMP_USB_VENDOR_ID, PRODUCT_ID_WITH_USB_INPUT, {}}};
        return true;
    }
    std::unique_ptr<HidConnection> Open(const std::string& /*path*/) override {
        return std::make_unique<Identified>();
    }
    std::thread::id searchedOn_;
};

struct Answers : std::vector<std::pair<quint64, FoundAmplifier>> {
    explicit Answers(AmplifierSearch& search) {
        QObject::connect(&search, &AmplifierSearch::searched,
                         [this](quint64 request, const FoundAmplifier& found) {
                             emplace_back(request, found);
                             thread = std::this_thread::get_id();
                         });
    }
    // Runs the event loop for `milliseconds` or until `count` answers came.
    bool Wait(int milliseconds, std::size_t count = 1) {
        const QDeadlineTimer deadline(milliseconds);
        while (size() < count && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return size() >= count;
    }
    std::thread::id thread;
};

TEST(AmplifierSearchTest, AnswersOnTheAskingThreadFromASearchOnAnother) {
    Application();
    OneAmplifier platform;
    AmplifierSearch search(platform);
    ASSERT_TRUE(search.Works());
    Answers answers(search);
    const quint64 request = search.Request();
    ASSERT_TRUE(answers.Wait(5000));
    EXPECT_EQ(answers.at(0).first, request);
    EXPECT_EQ(answers.at(0).second, (FoundAmplifier{true, "sim:amp", true}));
    EXPECT_EQ(answers.thread, std::this_thread::get_id());
    EXPECT_NE(platform.searchedOn_, std::this_thread::get_id());
}

// While an action waits for the amplifier the window holds device events; the search's answer
// waits with them and comes once, after the last release.
TEST(AmplifierSearchTest, AnAnswerWaitsWhileHeld) {
    Application();
    OneAmplifier platform;
    AmplifierSearch search(platform);
    Answers answers(search);
    search.HoldEvents();
    search.HoldEvents();
    const quint64 request = search.Request();
    EXPECT_FALSE(answers.Wait(500));
    search.ReleaseEvents();
    EXPECT_FALSE(answers.Wait(200));
    search.ReleaseEvents();
    ASSERT_TRUE(answers.Wait(5000));
    EXPECT_FALSE(answers.Wait(200, 2));
    EXPECT_EQ(answers[0].first, request);
}

}  // namespace
}  // namespace zell
