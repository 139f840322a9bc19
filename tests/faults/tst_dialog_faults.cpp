// SPDX-License-Identifier: GPL-3.0-or-later
// The reads the window makes on the user's request, failing and vanishing at every transfer:
// Microphone Setup, Network Setup and Network Status as they open, and the factory equaliser
// when the factory column's speaker choice changes. Each failure is one log line naming the
// action and its step, shown in a warning while the log is hidden; nothing is sent after it;
// and once the amplifier is back, the same action reads cleanly.
#include <QComboBox>
#include <QTest>
#include <functional>

#include "DialogDriver.h"
#include "SeededState.h"
#include "SweepCases.h"
#include "WindowFixture.h"
#include "WindowProbe.h"
#include "device/ErrorCodes.h"
#include "res/ControlIds.h"

namespace zell::test {

using faults::ExpectedTransfer;

class DialogFaults : public QObject {
    Q_OBJECT

private slots:
    void readFailsCleanlyAtEveryTransfer_data();
    void readFailsCleanlyAtEveryTransfer();
};

namespace {

constexpr ErrorCode INJECTED_CODE = ERROR_IO_DEVICE;

// How the user starts a read: opening a secondary dialog (closed again at once), or choosing
// the subwoofer in the factory column's speaker list.
enum class Start { MicSetup, NetworkSetup, NetworkStatus, FactorySpeakerChoice };

void StartRead(WindowFixture& f, Start start) {
    switch (start) {
        case Start::MicSetup:
            RunInsideDialog(f, ctl::MicSetupButton, [](SecondaryDialog&) {});
            return;
        case Start::NetworkSetup:
            RunInsideDialog(f, ctl::NetworkSetupButton, [](SecondaryDialog&) {});
            return;
        case Start::NetworkStatus:
            RunInsideDialog(f, ctl::NetworkStatusButton, [](SecondaryDialog&) {});
            return;
        case Start::FactorySpeakerChoice:
            f.Window().DropDown(ctl::SpeakerSelectList)->setCurrentIndex(0);  // not a user choice
            f.ChooseListEntry(ctl::SpeakerSelectList, 1);
            return;
    }
}

const faults::SweepCase& Row(const std::vector<faults::SweepCase>& cases, const QString& name) {
    for (const faults::SweepCase& row : cases) {
        if (QString::fromStdString(row.name) == name) {
            return row;
        }
    }
    qFatal("no sweep row %s", qPrintable(name));
}

QString FailureLine(const faults::SweepCase& row, const std::string& step, ErrorCode code) {
    return QStringLiteral("%1: %2 failed: %3 (%4)")
        .arg(QString::fromStdString(row.label), QString::fromStdString(step),
             QString::fromLatin1(SystemErrorText(code).value_or("?").data()))
        .arg(static_cast<std::int32_t>(code));
}

}  // namespace

void DialogFaults::readFailsCleanlyAtEveryTransfer_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("row");  // the read's row in the sweep table
    QTest::addColumn<bool>("vanish");
    for (const bool vanish : {false, true}) {
        const char* how = vanish ? ", vanishing" : ", failing";
        QTest::addRow("Microphone Setup%s", how)
            << int(Start::MicSetup) << QStringLiteral("Get Mic Settings") << vanish;
        QTest::addRow("Network Setup%s", how)
            << int(Start::NetworkSetup) << QStringLiteral("Get Network Configuration") << vanish;
        QTest::addRow("Network Status%s", how)
            << int(Start::NetworkStatus) << QStringLiteral("Get Network Status") << vanish;
        QTest::addRow("factory speaker choice%s", how)
            << int(Start::FactorySpeakerChoice) << QStringLiteral("Get Factory EQ (subwoofer)")
            << vanish;
    }
}

void DialogFaults::readFailsCleanlyAtEveryTransfer() {
    QFETCH(int, start);
    QFETCH(QString, row);
    QFETCH(bool, vanish);
    const sim::AmpVariant variant;
    const bool factoryMode = Start(start) == Start::FactorySpeakerChoice;
    const std::vector<faults::SweepCase> cases = faults::SweepCases(variant);
    const faults::SweepCase& read = Row(cases, row);

    WindowFixture reference(variant, factoryMode, false);
    faults::SeedState(reference.amp.State(), 1);
    reference.Plug();
    const QStringList healthy = faults::ControlSnapshot(reference.Window());

    WindowFixture f(variant, factoryMode, false);
    faults::SeedState(f.amp.State(), 1);
    f.Plug();
    for (std::size_t k = 1; k <= read.transfers.size(); ++k) {
        const QByteArray where = "transfer " + QByteArray::number(qulonglong(k));
        const qsizetype linesBefore = f.LogLines().size();
        f.prompter.messages.clear();
        f.ClearTrace();
        if (vanish) {
            f.amp.VanishAfter(static_cast<int>(k) - 1);
        } else {
            f.amp.FailAt(static_cast<int>(k), INJECTED_CODE);
        }
        StartRead(f, Start(start));

        const QString line = FailureLine(read, read.transfers[k - 1].step,
                                         vanish ? ERROR_DEVICE_NOT_CONNECTED : INJECTED_CODE);
        QVERIFY2(f.LogLines().size() == std::min<qsizetype>(linesBefore + 1, 100), where);
        QCOMPARE(f.LogLines().last(), line);
        QVERIFY2(f.prompter.MessageTexts() == QStringList{line}, where);
        QVERIFY2(f.Trace().size() == static_cast<qsizetype>(k), where);  // nothing after it

        f.Unplug();
        f.Window().DropDown(ctl::SpeakerSelectList)->setCurrentIndex(0);  // as the reference
        f.amp.Reappear();
        f.Plug();
        QCOMPARE(f.LogLines().last(), QStringLiteral("Get All Settings successful"));
        QVERIFY2(faults::ControlSnapshot(f.Window()) == healthy, where);
        StartRead(f, Start(start));
        QCOMPARE(f.LogLines().last(),
                 QString::fromStdString(read.label) + QStringLiteral(" successful"));
    }
}

}  // namespace zell::test

QTEST_MAIN(zell::test::DialogFaults)
#include "tst_dialog_faults.moc"
