// SPDX-License-Identifier: GPL-3.0-or-later
// The window with devices that answer late or not at all: its thread goes on painting and taking
// input while the search asks a simulator that never answers who it is, and an amplifier that
// stopped answering costs a connection one timeout and a question, not default values shown as
// the amplifier's.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Heartbeat.h"
#include "SimProcess.h"
#include "WindowFixture.h"
#include "device/DeviceWatcher.h"
#include "device/ErrorCodes.h"
#include "device/SimSocketClient.h"
#include "device/SystemHidPlatform.h"

namespace zell::test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class MainWindowResponsiveness : public QObject {
    Q_OBJECT

private slots:
    void plugAndUnplugBesideAStoppedSimulator();
    void slowAmplifierNeverHoldsTheWindow();
    void slowAmplifierAtStartUpIsAskedAboutOverTheWindow();
    void amplifierNotRespondingIsAskedAbout_data();
    void amplifierNotRespondingIsAskedAbout();
};

namespace {

// Bounds, with room for a machine whose two cores are busy with other work. Before the search
// left the window's thread, every plug held it for one probe time (250 ms) and every unplug for
// two; the indicator followed an unplug only after both.
constexpr qint64 LONGEST_STALL_MS = 150;
constexpr qint64 UNPLUG_NOTICED_MS = 150;
// A plug is seen once the search has asked every simulator. The stopped one did not answer the
// search the window started with, and is given only SIM_SILENT_PROBE_TIMEOUT (50 ms) after that,
// not its whole probe time (250 ms).
constexpr qint64 PLUG_NOTICED_MS = 200;

std::unique_ptr<QObject> WatchDevices(CDIDoruviDlg& window) {
    auto watcher = std::make_unique<DeviceWatcher>();
    QObject::connect(watcher.get(), &DeviceWatcher::deviceChanged, &window,
                     [&window](const DeviceEvent& event) { window.OnDeviceChange(event); });
    return watcher;
}

qint64 Milliseconds(Clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// When something happened, as seen by the thread that made it happen.
class Moments {
public:
    void Note() {
        const std::lock_guard lock(mutex_);
        moments_.push_back(Clock::now());
    }
    std::vector<Clock::time_point> All() {
        const std::lock_guard lock(mutex_);
        return moments_;
    }

private:
    std::mutex mutex_;
    std::vector<Clock::time_point> moments_;
};

// The longest time from each cause to the first effect after it; -1 when one has none.
qint64 LongestDelay(const std::vector<Clock::time_point>& causes,
                    const std::vector<Clock::time_point>& effects) {
    qint64 longest = 0;
    for (const Clock::time_point cause : causes) {
        const auto effect = std::find_if(effects.begin(), effects.end(),
                                         [cause](Clock::time_point t) { return t >= cause; });
        if (effect == effects.end()) {
            return -1;
        }
        longest = std::max(longest, Milliseconds(*effect - cause));
    }
    return longest;
}

// Forwards to a working device, except that while `late` is set every exchange times out. The
// exchanges that reach it are counted.
class LateConnection final : public HidConnection {
public:
    LateConnection(std::unique_ptr<HidConnection> inner, const bool& late, int& exchanges)
        : inner_(std::move(inner)), late_(late), exchanges_(exchanges) {}
    bool ReadAttributes(HidAttributes& out) override { return inner_->ReadAttributes(out); }
    bool ReadString(HidStringKind kind, std::string& out) override {
        return inner_->ReadString(kind, out);
    }
    std::size_t FeatureReportByteLength() override { return inner_->FeatureReportByteLength(); }
    bool GetFeature(std::uint8_t* frame, std::size_t length) override {
        return Answers() && inner_->GetFeature(frame, length);
    }
    bool SetFeature(const std::uint8_t* frame, std::size_t length) override {
        return Answers() && inner_->SetFeature(frame, length);
    }
    bool HasGone() override { return inner_->HasGone(); }

private:
    bool Answers() {
        ++exchanges_;
        if (late_) {
            SetLastError(ERROR_SEM_TIMEOUT);
        }
        return !late_;
    }
    std::unique_ptr<HidConnection> inner_;
    const bool& late_;
    int& exchanges_;
};

class LatePlatform final : public HidPlatform {
public:
    explicit LatePlatform(HidPlatform& inner) : inner_(inner) {}
    bool Enumerate(std::vector<HidInterfaceInfo>& out) override { return inner_.Enumerate(out); }
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        std::unique_ptr<HidConnection> opened = inner_.Open(path);
        return opened ? std::make_unique<LateConnection>(std::move(opened), late, exchanges)
                      : nullptr;
    }

    bool late = false;
    int exchanges = 0;

private:
    HidPlatform& inner_;
};

}  // namespace

// A stopped simulator sits in the folder, sorted first so that every search asks it first, while
// a good one comes and goes. The good one is started and stopped by a thread of the test's, so
// that only the window's own work can hold the window's thread.
void MainWindowResponsiveness::plugAndUnplugBesideAStoppedSimulator() {
    const testproc::TempDir folder;
    testproc::SimProcess stopped(folder.Path(), {"--name", "a-stopped"});
    QVERIFY(!stopped.FirstLine().empty());
    stopped.Signal(SIGSTOP);
    ::setenv("ZELL_SIM_DIR", folder.Path().c_str(), 1);
    ::setenv("ZELL_DEVICE_BACKEND", "sim", 1);
    const std::unique_ptr<HidPlatform> platform = CreateSystemHidPlatform();
    ScriptedPrompter prompter;
    CDIDoruviDlg window(MainWindowServices{*platform, prompter, WatchDevices}, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.Connected());
    // The search the window starts with waits out the stopped simulator's probe time once.
    QTest::qWait(static_cast<int>(SIM_PROBE_TIMEOUT.count()) + 150);

    // What the window shows, sampled on its own thread.
    std::vector<Clock::time_point> connectedAt;
    std::vector<Clock::time_point> disconnectedAt;
    QTimer sample;
    sample.setTimerType(Qt::PreciseTimer);
    connect(&sample, &QTimer::timeout, &window, [&, shown = false]() mutable {
        if (window.Connected() != shown) {
            shown = window.Connected();
            (shown ? connectedAt : disconnectedAt).push_back(Clock::now());
        }
    });
    sample.start(2);
    Heartbeat heartbeat;
    heartbeat.Start();

    constexpr int CYCLES = 4;
    Moments plugged;
    Moments unplugged;
    std::atomic<bool> done = false;
    std::thread plugger([&] {
        for (int cycle = 0; cycle < CYCLES; ++cycle) {
            std::optional<testproc::SimProcess> good;
            good.emplace(folder.Path(), std::vector<std::string>{"--name", "b-good"});
            plugged.Note();  // its socket is there once it has said where
            std::this_thread::sleep_for(900ms);
            unplugged.Note();
            good.reset();
            std::this_thread::sleep_for(400ms);
        }
        done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 30'000);
    plugger.join();
    QVERIFY(finished);
    sample.stop();
    stopped.Signal(SIGCONT);

    const qint64 stall = heartbeat.LongestGap();
    const qint64 plugDelay = LongestDelay(plugged.All(), connectedAt);
    const qint64 unplugDelay = LongestDelay(unplugged.All(), disconnectedAt);
    qInfo(
        "window thread's longest stall %lld ms; indicator after a plug %lld ms, after an "
        "unplug %lld ms (longest of %d)",
        stall, plugDelay, unplugDelay, CYCLES);
    QCOMPARE(connectedAt.size(), std::size_t{CYCLES});
    QCOMPARE(disconnectedAt.size(), std::size_t{CYCLES});
    QVERIFY2(stall < LONGEST_STALL_MS, qPrintable(QString::number(stall)));
    QVERIFY2(plugDelay >= 0 && plugDelay < PLUG_NOTICED_MS, qPrintable(QString::number(plugDelay)));
    QVERIFY2(unplugDelay >= 0 && unplugDelay < UNPLUG_NOTICED_MS,
             qPrintable(QString::number(unplugDelay)));
    QVERIFY(prompter.messages.empty());
}

// A simulator that says who it is at once and answers every exchange later than the reply
// timeout is plugged in: the connection's reads wait out one timeout together, while the window
// paints, and then the window asks.
void MainWindowResponsiveness::slowAmplifierNeverHoldsTheWindow() {
    const testproc::TempDir folder;
    ::setenv("ZELL_SIM_DIR", folder.Path().c_str(), 1);
    ::setenv("ZELL_DEVICE_BACKEND", "sim", 1);
    const std::unique_ptr<HidPlatform> platform = CreateSystemHidPlatform();
    ScriptedPrompter prompter;
    prompter.answers = {MessageResult::Cancel};
    CDIDoruviDlg window(MainWindowServices{*platform, prompter, WatchDevices}, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Heartbeat heartbeat;
    QElapsedTimer since;
    qint64 askedAfter = -1;
    qint64 stall = -1;
    prompter.whileShown = [&](const ShownMessage& /*shown*/) {
        askedAfter = since.elapsed();
        stall = heartbeat.LongestGap();
    };

    // Its arrival waits for the event loop, which the heartbeat watches from here on.
    testproc::SimProcess slow(folder.Path(), {"--name", "slow", "--latency-ms", "2500"});
    QVERIFY(!slow.FirstLine().empty());
    heartbeat.Start();
    since.start();
    QVERIFY(QTest::qWaitFor([&] { return !prompter.messages.empty(); }, 10'000));

    qInfo("slow amplifier: asked after %lld ms; window thread's longest stall meanwhile %lld ms",
          askedAfter, stall);
    QCOMPARE(prompter.messages.size(), std::size_t{1});
    QCOMPARE(prompter.messages[0].text, QStringLiteral("The amplifier is not responding."));
    QVERIFY2(askedAfter >= 0 && askedAfter < 2000 + 1500, qPrintable(QString::number(askedAfter)));
    QVERIFY2(stall >= 0 && stall < LONGEST_STALL_MS, qPrintable(QString::number(stall)));
    QVERIFY(!window.Connected());
    QVERIFY(QString::fromStdString(window.Log().Text()).endsWith(QStringLiteral(" (121)")));
}

// The slow simulator is there before the window: the window shows at once, disconnected, and
// the question about the amplifier comes over it, not before it.
void MainWindowResponsiveness::slowAmplifierAtStartUpIsAskedAboutOverTheWindow() {
    const testproc::TempDir folder;
    testproc::SimProcess slow(folder.Path(), {"--name", "slow", "--latency-ms", "2500"});
    QVERIFY(!slow.FirstLine().empty());
    ::setenv("ZELL_SIM_DIR", folder.Path().c_str(), 1);
    ::setenv("ZELL_DEVICE_BACKEND", "sim", 1);
    const std::unique_ptr<HidPlatform> platform = CreateSystemHidPlatform();
    ScriptedPrompter prompter;
    prompter.answers = {MessageResult::Cancel};
    bool shownWhenAsked = false;
    prompter.whileShown = [&](const ShownMessage& /*shown*/) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* asking = qobject_cast<CDIDoruviDlg*>(widget)) {
                shownWhenAsked = asking->isVisible();
            }
        }
    };

    QElapsedTimer since;
    since.start();
    CDIDoruviDlg window(MainWindowServices{*platform, prompter, WatchDevices}, false);
    const qint64 built = since.elapsed();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qint64 exposed = since.elapsed();
    QVERIFY(QTest::qWaitFor([&] { return !prompter.messages.empty(); }, 10'000));

    qInfo(
        "start-up beside a late amplifier: window built in %lld ms, on screen in %lld ms, "
        "asked in %lld ms",
        built, exposed, since.elapsed());
    // Built well within the reply timeout (2 s) that the connection's reads wait out.
    QVERIFY2(built < 1000, qPrintable(QString::number(built)));
    QCOMPARE(prompter.messages.size(), std::size_t{1});
    QVERIFY(shownWhenAsked);
    QCOMPARE(prompter.messages[0].text, QStringLiteral("The amplifier is not responding."));
    QVERIFY(!window.Connected());
}

void MainWindowResponsiveness::amplifierNotRespondingIsAskedAbout_data() {
    QTest::addColumn<bool>("retry");
    QTest::newRow("retry once it answers again") << true;
    QTest::newRow("cancel") << false;
}

// The amplifier opens but answers no exchange: the connection's reads wait out one timeout
// together, and the window asks instead of showing the controls' defaults as the amplifier's.
void MainWindowResponsiveness::amplifierNotRespondingIsAskedAbout() {
    QFETCH(bool, retry);
    sim::SimulatedAmplifier amp;
    sim::InProcessHidPlatform inner;
    inner.Plug(amp, AMP_PATH);
    LatePlatform platform(inner);
    platform.late = true;
    ScriptedPrompter prompter;
    bool connectedWhileAsked = true;
    int exchangesBeforeTheQuestion = 0;
    std::unique_ptr<CDIDoruviDlg> window;
    prompter.whileShown = [&](const ShownMessage& /*shown*/) {
        // Asked from within the window's constructor: the window is found among the others.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* asking = qobject_cast<CDIDoruviDlg*>(widget)) {
                connectedWhileAsked = asking->Connected();
            }
        }
        exchangesBeforeTheQuestion = platform.exchanges;
        platform.late = false;
    };
    prompter.answers = {retry ? MessageResult::Retry : MessageResult::Cancel};

    window = std::make_unique<CDIDoruviDlg>(MainWindowServices{platform, prompter, nullptr}, false);

    QCOMPARE(prompter.messages.size(), std::size_t{1});
    QCOMPARE(prompter.messages[0].text, QStringLiteral("The amplifier is not responding."));
    QCOMPARE(prompter.messages[0].buttons, MessageButtons::RetryCancel);
    QVERIFY(!connectedWhileAsked);
    QCOMPARE(exchangesBeforeTheQuestion, 1);  // the firmware read; nothing after it waited
    const QStringList log =
        QString::fromStdString(window->Log().Text()).split(QStringLiteral("\r\n"));
    QVERIFY2(log[0].startsWith(QStringLiteral("Get All Settings: ")) &&
                 log[0].endsWith(QStringLiteral(" (121)")),
             qPrintable(log[0]));
    if (retry) {
        QVERIFY(window->Connected());
        QCOMPARE(window->DevicePath(), std::string(AMP_PATH));
        QCOMPARE(log.last(), QStringLiteral("Get All Settings successful"));
    } else {
        QVERIFY(!window->Connected());
        QVERIFY(window->Session() == nullptr);
        QCOMPARE(log.size(), 1);
    }
}

}  // namespace zell::test

QTEST_MAIN(zell::test::MainWindowResponsiveness)
#include "tst_mainwindow_responsiveness.moc"
