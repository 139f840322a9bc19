// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with devices that misbehave: a simulator that never answers.
#include <signal.h>
#include <stdlib.h>

#include <QTest>
#include <chrono>

#include "SimProcess.h"
#include "WindowFixture.h"
#include "device/SystemHidPlatform.h"

namespace zell::test {

using namespace std::chrono_literals;

class MainWindowDevices : public QObject {
    Q_OBJECT

private slots:
    void stoppedSimulatorDoesNotHoldTheWindow();
};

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

}  // namespace zell::test

QTEST_MAIN(zell::test::MainWindowDevices)
#include "tst_mainwindow_devices.moc"
