// SPDX-License-Identifier: GPL-3.0-or-later
// The offer to save when the main window closes, and Factory Reset.
#include <QTest>

#include "FileTestSupport.h"
#include "WindowFixture.h"
#include "config/ConfigurationFile.h"
#include "res/ControlIds.h"

namespace zell::test {

// Drives the main window against a simulated amplifier to check what closing it and pressing
// Factory Reset ask, send and log. A test queues its answers in the fixture's prompter before it
// closes the window or clicks, because the dialogs are answered from there while the action runs;
// the messages, trace and log lines are compared afterwards. The two table-driven tests take their
// cases from the matching _data slots. The last test follows one reset through the amplifier's
// disappearance and return, where the device events have to be delivered in the order a real
// restart gives them.
class FilesExitAndReset : public QObject {
    Q_OBJECT

private slots:
    void closingOffersToSave_data();
    void closingOffersToSave();
    void factoryReset_data();
    void factoryReset();
    void restartAfterResetReconnects();
};

namespace {

const QString EXIT_QUESTION = QStringLiteral(
    "Do you want to save the amplifier settings\nto a file on your computer before exiting?");
const QString RESET_QUESTION =
    QStringLiteral("Are you sure you want to reset the amplifier to factory default settings?");

}  // namespace
}  // namespace zell::test

// The macro has to stand in the global namespace, hence the namespace closed above and reopened
// below. Without it MessageResult could not be a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(zell::MessageResult)

namespace zell::test {

void FilesExitAndReset::closingOffersToSave_data() {
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<MessageResult>("answer");
    QTest::addColumn<bool>("chooseFile");  // in the save dialog; false: cancel it
    QTest::addColumn<int>("failAt");       // the exchange of the save the amplifier refuses
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("lastLog");  // after closing; empty: nothing was logged
    // The Yes in this row is never used: with no amplifier plugged in no question comes up, and
    // the window simply closes.
    QTest::newRow("no amplifier: no question")
        << false << MessageResult::Yes << false << 0 << true << QString();
    QTest::newRow("yes, then a file")
        << true << MessageResult::Yes << true << 0 << true << "Save Configuration successful";
    QTest::newRow("yes, then the save dialog cancelled")
        << true << MessageResult::Yes << false << 0 << true << QString();
    // A failed save does not keep the window open: the failure is logged and closing goes on. Of
    // the six rows only Cancel leaves the window up.
    QTest::newRow("yes, and the save fails")
        << true << MessageResult::Yes << true << 5 << true
        << FailureLine(SAVE_CONFIGURATION, "GenericGetReport", ERROR_IO_DEVICE);
    QTest::newRow("no") << true << MessageResult::No << false << 0 << true << QString();
    QTest::newRow("cancel") << true << MessageResult::Cancel << false << 0 << false << QString();
}

void FilesExitAndReset::closingOffersToSave() {
    QFETCH(bool, plugged);
    QFETCH(MessageResult, answer);
    QFETCH(bool, chooseFile);
    QFETCH(int, failAt);
    QFETCH(bool, closes);
    QFETCH(QString, lastLog);
    TestFolder folder;
    const QString path = folder.File(QStringLiteral("amp.ampcfg"));
    WindowFixture f({}, false, plugged);
    // Armed once the fixture stands, so that the count starts with the exchanges of the save.
    if (failAt > 0) {
        f.amp.FailAt(failAt, ERROR_IO_DEVICE);
    }
    const QStringList logBefore = f.LogLines();
    f.prompter.answers = {answer};
    // An empty path stands for a cancelled save dialog. The answer is queued in every row, though
    // only Yes with an amplifier gets as far as that dialog.
    f.prompter.saveAnswers = {chooseFile ? path : QString()};
    f.Window().close();
    f.ProcessEvents();

    if (plugged) {
        // Only the first box is compared, so a further box after a failed save would not upset
        // these checks.
        QCOMPARE(f.prompter.messages.front().text, EXIT_QUESTION);
        QCOMPARE(f.prompter.messages.front().icon, MessageIcon::Question);
        QCOMPARE(f.prompter.messages.front().buttons, MessageButtons::YesNoCancel);
        QCOMPARE(f.prompter.messages.front().defaultButton, MessageResult::Yes);
    } else {
        QVERIFY(f.prompter.messages.empty());
    }
    QCOMPARE(f.prompter.saveDialogs.size(), answer == MessageResult::Yes && plugged ? 1U : 0U);
    // A save refused at its fifth exchange must leave no file behind, not even a partial one; the
    // folder is counted for that reason.
    QCOMPARE(int(folder.Names().size()), chooseFile && failAt == 0 ? 1 : 0);
    // The last line counts only if the log grew. Otherwise it would be a line from connecting, and
    // the rows that expect silence would fail.
    QCOMPARE(f.LogLines().size() > logBefore.size() ? f.LogLines().last() : QString(), lastLog);
    QCOMPARE(!f.Window().isVisible(), closes);
    if (closes) {
        QCOMPARE(f.Window().result(), int(QDialog::Accepted));
        QVERIFY(f.Window().Session() == nullptr);
    } else {
        // After Cancel the window must still be usable, so the session has to survive the attempt
        // to close.
        QVERIFY(f.Window().Connected());
        QVERIFY(f.Window().Session() != nullptr);
    }
}

void FilesExitAndReset::factoryReset_data() {
    QTest::addColumn<bool>("factoryMode");
    QTest::addColumn<MessageResult>("answer");
    QTest::addColumn<int>("failAt");  // the exchange the amplifier refuses; 0: none
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("logged");  // empty: nothing
    QTest::newRow("yes") << false << MessageResult::Yes << 0
                         << Lines({"set 15 49434e55", "set 15 424f4f54"})
                         << "Factory Reset successful";
    // Factory mode changes only the first code sent; the second, which reboots, is the same in
    // both modes.
    QTest::newRow("yes, factory mode")
        << true << MessageResult::Yes << 0 << Lines({"set 15 49434e46", "set 15 424f4f54"})
        << "Factory Reset successful";
    QTest::newRow("no") << false << MessageResult::No << 0 << QStringList() << QString();
    // The codes go out in order and the first refusal ends the action. With failAt 1 the trace
    // therefore holds one entry, marked with 1117, the value of ERROR_IO_DEVICE.
    QTest::newRow("reset code refused: no reboot")
        << false << MessageResult::Yes << 1 << Lines({"set 15 49434e55 error 1117"})
        << FailureLine("Factory Reset", "GenericSetReport", ERROR_IO_DEVICE);
    QTest::newRow("reboot code refused")
        << false << MessageResult::Yes << 2
        << Lines({"set 15 49434e55", "set 15 424f4f54 error 1117"})
        << FailureLine("Factory Reset", "GenericSetReport", ERROR_IO_DEVICE);
}

void FilesExitAndReset::factoryReset() {
    QFETCH(bool, factoryMode);
    QFETCH(MessageResult, answer);
    QFETCH(int, failAt);
    QFETCH(QStringList, sent);
    QFETCH(QString, logged);
    WindowFixture f({}, factoryMode);
    // Drops the reads made while connecting, so the trace can be compared whole with the codes
    // sent.
    f.ClearTrace();
    if (failAt > 0) {
        f.amp.FailAt(failAt, ERROR_IO_DEVICE);
    }
    const QStringList logBefore = f.LogLines();
    f.prompter.answers = {answer};
    f.ClickButton(ctl::FactoryResetButton);

    QCOMPARE(f.prompter.messages.front().text, RESET_QUESTION);
    QCOMPARE(f.prompter.messages.front().icon, MessageIcon::Question);
    QCOMPARE(f.prompter.messages.front().buttons, MessageButtons::YesNo);
    QCOMPARE(f.prompter.messages.front().defaultButton, MessageResult::Yes);
    QCOMPARE(f.Trace(), sent);  // nothing is read back
    QStringList log = logBefore;
    if (!logged.isEmpty()) {
        log << logged;
    }
    QCOMPARE(f.LogLines(), log);
    // A failure is the only other box: no success box.
    QCOMPARE(f.prompter.messages.size(), failAt > 0 ? 2U : 1U);
    QCOMPARE(f.prompter.waitCursorShown, 0);
}

void FilesExitAndReset::restartAfterResetReconnects() {
    WindowFixture f;
    f.prompter.answers = {MessageResult::Yes};
    f.ClickButton(ctl::FactoryResetButton);
    QVERIFY(!f.amp.Present());  // restarting
    QVERIFY(f.Window().Connected());

    // The window does not notice the loss by itself: it stays connected until this event arrives,
    // which the test delivers by hand.
    f.Window().OnDeviceChange(DeviceEvent{DeviceEvent::Removal, AMP_PATH});
    QVERIFY(!f.Window().Connected());
    QVERIFY(!f.Window().Control(ctl::LoadFromFileButton)->isEnabled());

    f.amp.Reappear();
    // Cleared before plugging in, so that the 40 entries counted below belong to the new
    // connection alone.
    f.ClearTrace();
    f.Plug();
    QVERIFY(f.Window().Connected());
    QCOMPARE(f.LogLines().last(), QStringLiteral("Get All Settings successful"));
    QCOMPARE(f.Trace().size(), 2 + 38);  // the connection's reads and the full read
}

}  // namespace zell::test

// Supplies main() for this test program. The .moc include after it is needed because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_MAIN(zell::test::FilesExitAndReset)
#include "tst_files_exit_and_reset.moc"
