// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with devices that misbehave or are shared: a simulator that never answers,
// a device node that changed hands between the search and the open, and an amplifier another
// program is busy with.
#include <QTest>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "SimProcess.h"
#include "WindowFixture.h"
#include "device/ErrorCodes.h"
#include "device/SystemHidPlatform.h"
#include "res/ControlIds.h"
#include "zell/BuildConfig.h"

namespace zell::test {

using namespace std::chrono_literals;

class MainWindowDevices : public QObject {
    Q_OBJECT

private slots:
    void stoppedSimulatorDoesNotHoldTheWindow();
    void nodeTakenOverBeforeTheOpenIsNoAmplifier_data();
    void nodeTakenOverBeforeTheOpenIsNoAmplifier();
    void busyAmplifierShowsTheWaitAndFailsWith170();
};

namespace {

// A device that is no amplifier: it names itself and takes no report.
class OtherDevice final : public HidConnection {
public:
    OtherDevice(std::uint16_t vendorId, std::uint16_t productId, int& exchanges)
        : vendorId_(vendorId), productId_(productId), exchanges_(exchanges) {}
    bool ReadAttributes(HidAttributes& out) override {
        out = {12, vendorId_, productId_, 0x0100};
        return true;
    }
    bool ReadString(HidStringKind /*kind*/, std::string& out) override {
        out = "other";
        return true;
    }
    std::size_t FeatureReportByteLength() override { return 65; }
    bool GetFeature(std::uint8_t* /*frame*/, std::size_t /*length*/) override { return Refuse(); }
    bool SetFeature(const std::uint8_t* /*frame*/, std::size_t /*length*/) override {
        return Refuse();
    }
    bool HasGone() override { return false; }

private:
    bool Refuse() {
        ++exchanges_;
        SetLastError(ERROR_GEN_FAILURE);
        return false;
    }
    std::uint16_t vendorId_;
    std::uint16_t productId_;
    int& exchanges_;
};

// The amplifier is listed and confirmed by the search, but every later open of its path finds
// another device there, as when hidraw gives the node number to the next device plugged in.
class HandedOverPlatform final : public HidPlatform {
public:
    HandedOverPlatform(HidPlatform& inner, std::uint16_t vendorId, std::uint16_t productId)
        : inner_(inner), vendorId_(vendorId), productId_(productId) {}

    bool Enumerate(std::vector<HidInterfaceInfo>& out) override { return inner_.Enumerate(out); }
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        if (opens_++ == 0) {
            return inner_.Open(path);  // the search's own look at it
        }
        return std::make_unique<OtherDevice>(vendorId_, productId_, exchanges);
    }

    int exchanges = 0;

private:
    HidPlatform& inner_;
    std::uint16_t vendorId_;
    std::uint16_t productId_;
    int opens_ = 0;
};

}  // namespace

void MainWindowDevices::stoppedSimulatorDoesNotHoldTheWindow() {
    const testproc::TempDir folder;
    // Sorted first, so the search asks it first.
    testproc::SimProcess stopped(folder.Path(), {"--name", "a-stopped"});
    testproc::SimProcess good(folder.Path(), {"--name", "b-good"});
    QVERIFY(!stopped.FirstLine().empty() && !good.FirstLine().empty());
    stopped.Signal(SIGSTOP);
    ::setenv("ZELL_SIM_DIR", folder.Path().c_str(), 1);
    ::setenv("ZELL_DEVICE_BACKEND", "sim", 1);
    const std::unique_ptr<HidPlatform> platform = CreateSystemHidPlatform();
    ScriptedPrompter prompter;

    const auto start = std::chrono::steady_clock::now();
    CDIDoruviDlg window(MainWindowServices{*platform, prompter, nullptr}, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto took = std::chrono::steady_clock::now() - start;
    stopped.Signal(SIGCONT);

    QVERIFY(window.Connected());
    QCOMPARE(window.DevicePath(), good.FirstLine());
    QVERIFY2(took < 1s, qPrintable(QString::number(
                            std::chrono::duration_cast<std::chrono::milliseconds>(took).count())));
}

void MainWindowDevices::nodeTakenOverBeforeTheOpenIsNoAmplifier_data() {
    QTest::addColumn<int>("vendorId");
    QTest::addColumn<int>("productId");
    QTest::newRow("a keyboard") << 0x046D << 0xC31C;
    QTest::newRow("the other amplifier model") << int{AMP_USB_VENDOR_ID} << 0x10C1;
}

void MainWindowDevices::nodeTakenOverBeforeTheOpenIsNoAmplifier() {
    QFETCH(int, vendorId);
    QFETCH(int, productId);
    sim::SimulatedAmplifier amp;  // the model with the USB input
    sim::InProcessHidPlatform inner;
    inner.Plug(amp, AMP_PATH);
    HandedOverPlatform platform(inner, static_cast<std::uint16_t>(vendorId),
                                static_cast<std::uint16_t>(productId));
    ScriptedPrompter prompter;
    CDIDoruviDlg window(MainWindowServices{platform, prompter, nullptr}, false);
    QVERIFY(!window.Connected());
    QVERIFY(window.Session() == nullptr);
    QVERIFY(window.DevicePath().empty());
    QCOMPARE(platform.exchanges, 0);
    QVERIFY(QString::fromStdString(window.Log().Text()).isEmpty());
}

void MainWindowDevices::busyAmplifierShowsTheWaitAndFailsWith170() {
    WindowFixture f;
    f.ClearTrace();
    CAudioControllerHid otherProgram(f.platform, AMP_PATH);
    std::optional<ActionLock> held(&otherProgram);
    QVERIFY(held->Held());
    f.Window().Session()->SetActionLockWait(50ms);
    f.ClickSpinner(ctl::DelaySpinner, true);
    QVERIFY(f.Trace().isEmpty());
    QCOMPARE(f.LogLines().last(),
             QStringLiteral(
                 "Set Delay: GenericSetReport failed: The requested resource is in use. (170)"));
    QCOMPARE(f.prompter.waitCursorShown, 1);
    QCOMPARE(f.prompter.waitCursorDepth, 0);

    // The spinner went back to the delay the amplifier holds: this click is one step from it.
    held.reset();
    f.ClickSpinner(ctl::DelaySpinner, true);
    QCOMPARE(f.Trace(), Lines({"set 80 00", "set 88 0001", "set 80 01", "set 88 0001"}));
    QCOMPARE(f.LogLines().last(), QStringLiteral("Set Delay successful"));
    QCOMPARE(f.prompter.waitCursorShown, 1);
}

}  // namespace zell::test

QTEST_MAIN(zell::test::MainWindowDevices)
#include "tst_mainwindow_devices.moc"
