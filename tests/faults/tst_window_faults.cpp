// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own read on connection, failing at every transfer: the two unlogged reads of
// the firmware version and the installed options, then every transfer of the bulk read. One
// window lives through all of them, as a window does through a day of bad cables.
#include <QTest>

#include "SeededState.h"
#include "SweepCases.h"
#include "WindowFixture.h"
#include "WindowProbe.h"
#include "device/ErrorCodes.h"

namespace zell::test {

using faults::ExpectedTransfer;

class WindowFaults : public QObject {
    Q_OBJECT

private slots:
    void connectionReadFailsCleanlyAtEveryTransfer_data();
    void connectionReadFailsCleanlyAtEveryTransfer();
};

namespace {

constexpr ErrorCode INJECTED_CODE = ERROR_IO_DEVICE;
constexpr const char* UNLOGGED = "";  // reads on connection that log nothing of their own

// What the window exchanges when the amplifier appears.
std::vector<ExpectedTransfer> ConnectionTransfers(bool hasUsbInput) {
    std::vector<ExpectedTransfer> transfers{{"get 1", UNLOGGED}, {"get 21", UNLOGGED}};
    for (const ExpectedTransfer& transfer : faults::BulkReadTransfers(hasUsbInput)) {
        transfers.push_back(transfer);
    }
    return transfers;
}

QString FailureLine(const std::string& step, ErrorCode code) {
    return QStringLiteral("Get All Settings: %1 failed: %2 (%3)")
        .arg(QString::fromStdString(step),
             QString::fromLatin1(SystemErrorText(code).value_or("?").data()))
        .arg(static_cast<std::int32_t>(code));
}

// The log line a connection with its k-th transfer failing ends in. An unlogged read that fails
// leaves the bulk read to run; a device that vanished there fails the bulk read at its start.
QString ExpectedLine(const std::vector<ExpectedTransfer>& transfers, std::size_t k, bool vanish) {
    const ExpectedTransfer& failing = transfers.at(k - 1);
    if (failing.step == UNLOGGED) {
        return vanish ? FailureLine("GenericGetReport (master volume)", ERROR_DEVICE_NOT_CONNECTED)
                      : QStringLiteral("Get All Settings successful");
    }
    return FailureLine(failing.step, vanish ? ERROR_DEVICE_NOT_CONNECTED : INJECTED_CODE);
}

}  // namespace

void WindowFaults::connectionReadFailsCleanlyAtEveryTransfer_data() {
    QTest::addColumn<int>("productId");
    QTest::addColumn<bool>("vanish");
    QTest::newRow("with USB input, failing") << 0x10C2 << false;
    QTest::newRow("with USB input, vanishing") << 0x10C2 << true;
    QTest::newRow("without USB input, failing") << 0x10C1 << false;
    QTest::newRow("without USB input, vanishing") << 0x10C1 << true;
}

void WindowFaults::connectionReadFailsCleanlyAtEveryTransfer() {
    QFETCH(int, productId);
    QFETCH(bool, vanish);
    const sim::AmpVariant variant{.productId = static_cast<std::uint16_t>(productId)};
    WindowFixture reference(variant, false, false);
    faults::SeedState(reference.amp.State(), 1);
    reference.Plug();
    const QStringList healthy = faults::ControlSnapshot(reference.Window());

    WindowFixture f(variant, false, false);
    faults::SeedState(f.amp.State(), 1);
    const std::vector<ExpectedTransfer> transfers =
        ConnectionTransfers(variant.ChannelCount() == 11);
    for (std::size_t k = 1; k <= transfers.size(); ++k) {
        const QByteArray where = "transfer " + QByteArray::number(qulonglong(k));
        const qsizetype linesBefore = f.LogLines().size();
        f.prompter.messages.clear();
        f.ClearTrace();
        if (vanish) {
            f.amp.VanishAfter(static_cast<int>(k) - 1);
        } else {
            f.amp.FailAt(static_cast<int>(k), INJECTED_CODE);
        }
        f.Plug();

        const QString line = ExpectedLine(transfers, k, vanish);
        QVERIFY2(f.LogLines().size() == std::min<qsizetype>(linesBefore + 1, 100), where);
        QCOMPARE(f.LogLines().last(), line);
        const bool failed = !line.endsWith(QStringLiteral("successful"));
        QVERIFY2(f.prompter.MessageTexts() == (failed ? QStringList{line} : QStringList{}), where);
        if (!vanish && failed) {
            QVERIFY2(f.Trace().size() == static_cast<qsizetype>(k), where);  // nothing after it
        }

        f.Unplug();
        f.amp.Reappear();
        f.Plug();
        QCOMPARE(f.LogLines().last(), QStringLiteral("Get All Settings successful"));
        QVERIFY2(faults::ControlSnapshot(f.Window()) == healthy, where);
        f.Unplug();
    }
}

}  // namespace zell::test

QTEST_MAIN(zell::test::WindowFaults)
#include "tst_window_faults.moc"
