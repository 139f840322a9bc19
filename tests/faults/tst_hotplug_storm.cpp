// SPDX-License-Identifier: GPL-3.0-or-later
// The hot-plug storm: the main window through a thousand removals and arrivals of the amplifier,
// first with the events delivered directly, then with a simulated amplifier whose socket comes
// and goes and the tool's own device watcher noticing it. Neither descriptors nor memory may grow
// with the cycles, and the window ends connected showing exactly what a fresh one shows.
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

#include "AmplifierLink.h"
#include "ProcessUsage.h"
#include "SeededState.h"
#include "SimProcess.h"
#include "WindowFixture.h"
#include "WindowProbe.h"
#include "device/DeviceWatcher.h"
#include "device/SimSocketPlatform.h"
#include "ui/main/CDIDoruviDlg.h"

namespace zell::test {

class HotplugStorm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowSurvivesDirectEvents();
    void windowSurvivesSocketComingAndGoing();

private:
    QStringList healthy_;
};

namespace {

constexpr int CYCLES = 1000;
// Cycles run before the first sample, so that caches the window fills once are full.
constexpr int WARM_UP_CYCLES = 50;
// What the allocator may hold on to without it counting as growth: well below 1 KiB a cycle.
[[maybe_unused]] constexpr std::size_t RSS_TOLERANCE = std::size_t{512} * 1024;

const sim::AmpVariant VARIANT{};

struct Usage {
    int descriptors = 0;
    std::size_t residentBytes = 0;
};

// Taken once the window is idle: a search for the last event may still be asking a device, with
// a descriptor open for a moment, when the window already shows the event's outcome.
Usage Sample() {
    int descriptors = faults::OpenDescriptorCount();
    QElapsedTimer steady;
    steady.start();
    QElapsedTimer limit;
    limit.start();
    while (steady.elapsed() < 100 && limit.elapsed() < 2000) {
        QTest::qWait(10);
        if (const int now = faults::OpenDescriptorCount(); now != descriptors) {
            descriptors = now;
            steady.restart();
        }
    }
    return {descriptors, faults::ResidentBytes()};
}

double Mebibytes(std::size_t bytes) {
    return static_cast<double>(bytes) / 1048576.0;
}

// The figures of one storm, for the quality report.
void Report(const char* how, const Usage& start, const Usage& end) {
    std::printf("storm (%s): %d cycles, descriptors %d -> %d, RSS %.1f MiB -> %.1f MiB\n", how,
                CYCLES, start.descriptors, end.descriptors, Mebibytes(start.residentBytes),
                Mebibytes(end.residentBytes));
    std::fflush(stdout);
}

// g++ says so by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define ZELL_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELL_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ZELL_UNDER_ADDRESS_SANITIZER
#define ZELL_UNDER_ADDRESS_SANITIZER 0
#endif

void CheckUsage(const Usage& start, const Usage& end) {
    QCOMPARE(end.descriptors, start.descriptors);
#if !ZELL_UNDER_ADDRESS_SANITIZER
    // AddressSanitizer keeps freed memory in quarantine; its leak check stands in for this one.
    QVERIFY2(end.residentBytes <= start.residentBytes + RSS_TOLERANCE,
             qPrintable(QStringLiteral("RSS grew by %1 KiB")
                            .arg((end.residentBytes - start.residentBytes) / 1024)));
#endif
}

}  // namespace

void HotplugStorm::initTestCase() {
    WindowFixture reference(VARIANT, false, false);
    faults::SeedState(reference.amp.State(), 1);
    reference.Plug();
    healthy_ = faults::ControlSnapshot(reference.Window());
}

void HotplugStorm::windowSurvivesDirectEvents() {
    WindowFixture f(VARIANT, false, false);
    faults::SeedState(f.amp.State(), 1);
    f.Window().hide();  // a thousand repaints would time the raster engine, not the window
    Usage start;
    for (int cycle = 0; cycle < WARM_UP_CYCLES + CYCLES; ++cycle) {
        if (cycle == WARM_UP_CYCLES) {
            start = Sample();
        }
        // Between two device events the event loop runs, as it does in the tool.
        f.Plug();
        f.ProcessEvents();
        QVERIFY(f.Window().Connected());
        f.ClearTrace();  // the simulator's own record, not the window's memory
        f.Unplug();
        f.ProcessEvents();
        QVERIFY(!f.Window().Connected());
    }
    const Usage end = Sample();
    f.Plug();
    Report("events delivered directly", start, end);
    CheckUsage(start, end);
    QCOMPARE(f.LogLines().last(), QStringLiteral("Get All Settings successful"));
    QVERIFY(f.prompter.messages.empty());
    QCOMPARE(faults::ControlSnapshot(f.Window()), healthy_);
}

void HotplugStorm::windowSurvivesSocketComingAndGoing() {
    const testproc::TempDir simulators;
    qputenv("ZELL_SIM_DIR", simulators.Path().c_str());
    qputenv("ZELL_DEVICE_BACKEND", "sim");
    faults::AmplifierLink amplifier(faults::LinkKind::Socket, VARIANT, simulators.Path());
    faults::SeedState(amplifier.Amp().State(), 1);
    const std::unique_ptr<HidPlatform> platform = CreateSimSocketPlatform(simulators.Path());
    ScriptedPrompter prompter;
    const auto watch = [](CDIDoruviDlg& window) -> std::unique_ptr<QObject> {
        auto watcher = std::make_unique<DeviceWatcher>();
        QObject::connect(watcher.get(), &DeviceWatcher::deviceChanged, &window,
                         [&window](const DeviceEvent& event) { window.OnDeviceChange(event); });
        return watcher;
    };
    // Not shown, like the window of the storm above.
    CDIDoruviDlg window(MainWindowServices{*platform, prompter, watch}, false);

    Usage start;
    for (int cycle = 0; cycle < WARM_UP_CYCLES + CYCLES; ++cycle) {
        if (cycle == WARM_UP_CYCLES) {
            start = Sample();
        }
        amplifier.Serve();
        QVERIFY2(faults::WaitUntil([&] { return window.Connected(); }),
                 qPrintable(QStringLiteral("arrival %1 not noticed").arg(cycle)));
        amplifier.Halt();
        QVERIFY2(faults::WaitUntil([&] { return !window.Connected(); }),
                 qPrintable(QStringLiteral("removal %1 not noticed").arg(cycle)));
    }
    const Usage end = Sample();
    amplifier.Serve();
    QVERIFY(faults::WaitUntil([&] { return window.Connected(); }));
    Report("simulator socket and device watcher", start, end);
    CheckUsage(start, end);
    QVERIFY(prompter.messages.empty());
    QVERIFY(QString::fromStdString(window.Log().Text())
                .endsWith(QStringLiteral("Get All Settings successful")));
    QCOMPARE(faults::ControlSnapshot(window), healthy_);
}

}  // namespace zell::test

QTEST_MAIN(zell::test::HotplugStorm)
#include "tst_hotplug_storm.moc"
