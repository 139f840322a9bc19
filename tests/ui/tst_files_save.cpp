// SPDX-License-Identifier: GPL-3.0-or-later
// "Save to File" in the main window, with real files in a fresh folder.
#include <QTest>
#include <optional>

#include <sys/stat.h>

#include "FileTestSupport.h"
#include "WindowFixture.h"
#include "config/ConfigurationFile.h"
#include "res/ControlIds.h"

namespace zell::test {

// Presses the save button of a window wired to a simulated amplifier and then compares what the
// save left behind: the file's bytes, the folder's names, the log, the message boxes and the
// recorded pauses. Qt Test runs each `_data` slot first and calls the slot of the same name once
// per row. Each test builds its own window, so rows share no state. The dialog's answer has to be
// queued in the prompter before the click, because the whole save runs inside `ClickButton`.
class FilesSave : public QObject {
    Q_OBJECT

private slots:
    void cancelledDialogChangesNothing_data();
    void cancelledDialogChangesNothing();
    void writesWhatTheAmplifierHolds_data();
    void writesWhatTheAmplifierHolds();
    void failureKeepsTheExistingFile_data();
    void failureKeepsTheExistingFile();
    void pathWithLineFeedAndPercentSigns();
};

namespace {

// Begins 20 01 like a fresh save but differs from it in the third byte and in length (6 bytes), so
// even a partly overwritten file is noticed.
const QByteArray OLD_CONTENT = QByteArray::fromHex("200100210100");

// How a save is made to fail.
enum class Trouble {
    FailingExchange,    // the amplifier refuses the exchange `failAt`
    UnpluggedInDialog,  // the amplifier is unplugged while the save dialog is open
    MissingFolder,      // the chosen folder does not exist
    TargetIsFolder,     // the chosen name is a folder
    TargetIsFifo,       // the chosen name is a FIFO
    ReadOnlyFolder,     // neither the folder nor the file may be written to
    ReadOnlyFile,       // the file may not be written to, though its folder may
    DiskFull,           // the disk fills up after 10 bytes
};

// Takes its own copy, since `sort` works in place. Folder listings are compared as sets of names,
// whatever their order.
QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

}  // namespace
}  // namespace zell::test

// Lets `addColumn<Trouble>` and `QFETCH` carry the enum. The macro must stand at global scope,
// after the full definition and before its first use, hence the namespace is closed and reopened
// around it.
Q_DECLARE_METATYPE(zell::test::Trouble)

namespace zell::test {

void FilesSave::cancelledDialogChangesNothing_data() {
    QTest::addColumn<bool>("factoryMode");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("filters");  // description, then pattern, for each pair
    // The default extension has no dot, while the patterns do. Only these two columns depend on
    // the mode; the dialog title is the same for both rows.
    QTest::newRow("amplifier file") << false << "ampcfg"
                                    << Lines({"Amplifier configuration files (*.ampcfg)",
                                              "*.ampcfg", "All Files (*.*)", "*.*"});
    QTest::newRow("factory file") << true << "amfcfg"
                                  << Lines({"Amplifier factory configuration files (*.amfcfg)",
                                            "*.amfcfg", "All Files (*.*)", "*.*"});
}

void FilesSave::cancelledDialogChangesNothing() {
    QFETCH(bool, factoryMode);
    QFETCH(QString, extension);
    QFETCH(QStringList, filters);
    WindowFixture f({}, factoryMode);
    // Drops the exchanges made while the window opened, so the trace shows just what the click
    // causes.
    f.ClearTrace();
    const QStringList log = f.LogLines();
    f.ClickButton(ctl::SaveToFileButton);
    // A failed `QCOMPARE` returns from the test, so `front()` is reached only when there is a
    // dialog to look at. No answer was queued, which counts as cancelling.
    QCOMPARE(f.prompter.saveDialogs.size(), 1U);
    const FileDialogOptions& shown = f.prompter.saveDialogs.front();
    QCOMPARE(shown.title, QStringLiteral("Save Amplifier Configuration File"));
    QCOMPARE(shown.defaultExtension, extension);
    QCOMPARE(FilterStrings(shown), filters);
    // The amplifier must not be read until a file has been chosen.
    QVERIFY(f.Trace().isEmpty());
    QCOMPARE(f.LogLines(), log);
    QVERIFY(f.prompter.messages.empty());
    QCOMPARE(f.prompter.waitCursorShown, 0);
}

void FilesSave::writesWhatTheAmplifierHolds_data() {
    QTest::addColumn<int>("productId");
    QTest::addColumn<bool>("factoryMode");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("replacesAFile");
    // The 11-channel model adds 4 records and 16 bytes in both modes (53 to 57, 246 to 262).
    // Factory mode adds 21 records and 144 bytes for both models. A change to the record list has
    // to keep these totals in step.
    QTest::newRow("9 channels") << 0x10C1 << false << 53 << 246 << false;
    QTest::newRow("11 channels") << 0x10C2 << false << 57 << 262 << false;
    QTest::newRow("9 channels, factory file") << 0x10C1 << true << 74 << 390 << false;
    QTest::newRow("11 channels, factory file") << 0x10C2 << true << 78 << 406 << false;
    QTest::newRow("over an existing file") << 0x10C2 << false << 57 << 262 << true;
}

void FilesSave::writesWhatTheAmplifierHolds() {
    QFETCH(int, productId);
    QFETCH(bool, factoryMode);
    QFETCH(int, records);
    QFETCH(int, bytes);
    QFETCH(bool, replacesAFile);
    TestFolder folder;
    const QString path = folder.File(QStringLiteral("amp.ampcfg"));
    if (replacesAFile) {
        WriteBytes(path, OLD_CONTENT);
    }
    // The cast is needed because braces refuse to narrow the table's int to 16 bits.
    WindowFixture f({.productId = static_cast<std::uint16_t>(productId)}, factoryMode);
    // Set in the simulated amplifier itself after the window is up, so the value does not come
    // from a control of the window.
    f.amp.State().masterVolume = -12;
    f.ClearTrace();
    f.prompter.saveAnswers = {path};
    f.ClickButton(ctl::SaveToFileButton);

    // The file holds exactly what went over the wire, one record per exchange, and nothing is
    // read back afterwards.
    const QStringList trace = f.Trace();
    QCOMPARE(trace.size(), records);
    const QByteArray saved = ReadBytes(path);
    QCOMPARE(saved.size(), bytes);
    QCOMPARE(saved, RecordsOf(trace));
    // Checks fixed bytes without the help of `RecordsOf`: f4 is -12 as a signed byte, the volume
    // set above. An old file left in place would have 00 here.
    QCOMPARE(saved.left(3), QByteArray::fromHex("2001f4"));
    // No helper or temporary file may stay beside the saved one.
    QCOMPARE(folder.Names(), QStringList{QStringLiteral("amp.ampcfg")});

    QCOMPARE(f.LogLines().last(), QStringLiteral("Save Configuration successful"));
    QCOMPARE(f.prompter.messages.size(), 1U);
    QCOMPARE(f.prompter.messages[0].text, QStringLiteral("Configuration was successfully saved."));
    QCOMPARE(f.prompter.messages[0].icon, MessageIcon::Information);
    QCOMPARE(f.prompter.messages[0].buttons, MessageButtons::Ok);
    QCOMPARE(f.prompter.waitCursorShown, 1);
    // Shown once and back at depth 0: the wait cursor was taken down again.
    QCOMPARE(f.prompter.waitCursorDepth, 0);
    // One pause of 10 ms for each record, so 57 records make 57 pauses, 570 ms in sum.
    QCOMPARE(f.prompter.pauses,
             std::vector<std::chrono::milliseconds>(records, std::chrono::milliseconds(10)));
}

void FilesSave::failureKeepsTheExistingFile_data() {
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<int>("failAt");
    QTest::addColumn<QString>("step");
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("detail");  // %P: the chosen path
    // `failAt` counts exchanges from 1 and is 0 where unused. A refused exchange has no detail, so
    // it logs one line; the file errors below log two.
    QTest::newRow("first exchange refused") << Trouble::FailingExchange << 1 << "GenericGetReport"
                                            << uint(ERROR_IO_DEVICE) << QString();
    // The refused exchange is a write, yet the step reported is the same as for a refused read.
    QTest::newRow("first selector write refused")
        << Trouble::FailingExchange << 10 << "GenericGetReport" << uint(ERROR_GEN_FAILURE)
        << QString();
    // 57 is the record count of the fixture's default amplifier. Everything but the last record
    // has been read by then, and the old file must still survive.
    QTest::newRow("last exchange refused") << Trouble::FailingExchange << 57 << "GenericGetReport"
                                           << uint(ERROR_IO_DEVICE) << QString();
    QTest::newRow("amplifier unplugged while the dialog is open")
        << Trouble::UnpluggedInDialog << 0 << "GenericGetReport" << uint(ERROR_INVALID_HANDLE)
        << QString();
    // The message names the chosen file, although it is the folder that is missing.
    QTest::newRow("folder does not exist")
        << Trouble::MissingFolder << 0 << "Open" << uint(ERROR_FILE_NOT_FOUND)
        << "  Unable to create file: %P was not found.";
    QTest::newRow("name of a folder")
        << Trouble::TargetIsFolder << 0 << "Open" << uint(ERROR_ACCESS_DENIED)
        << "  Unable to create file: Access to %P was denied.";
    QTest::newRow("name of a FIFO")
        << Trouble::TargetIsFifo << 0 << "Open" << uint(ERROR_OPEN_FAILED)
        << "  Unable to create file: %P is not a regular file.";
    QTest::newRow("read-only folder")
        << Trouble::ReadOnlyFolder << 0 << "Open" << uint(ERROR_ACCESS_DENIED)
        << "  Unable to create file: Access to %P was denied.";
    QTest::newRow("read-only file")
        << Trouble::ReadOnlyFile << 0 << "Open" << uint(ERROR_ACCESS_DENIED)
        << "  Unable to create file: Access to %P was denied.";
    QTest::newRow("disk full") << Trouble::DiskFull << 0 << "Write" << uint(ERROR_CODE_NONE)
                               << "  Unable to save configuration: Disk full while accessing %P.";
}

void FilesSave::failureKeepsTheExistingFile() {
    QFETCH(Trouble, trouble);
    QFETCH(int, failAt);
    QFETCH(QString, step);
    QFETCH(uint, code);
    QFETCH(QString, detail);
    TestFolder folder;
    const QString existing = folder.File(QStringLiteral("amp.ampcfg"));
    // Written for every row, also where another name is chosen, so the check of the old content
    // below holds for all of them.
    WriteBytes(existing, OLD_CONTENT);
    QString path = existing;
    WindowFixture f;
    f.ClearTrace();
    switch (trouble) {
        case Trouble::FailingExchange:
            f.amp.FailAt(failAt, code);
            break;
        case Trouble::UnpluggedInDialog:
            // Runs inside the click, after the dialog opens and before the path is returned, so
            // the first exchange of the save already meets a missing device.
            f.prompter.whileFileDialogShown = [&f] { f.Unplug(); };
            break;
        case Trouble::MissingFolder:
            path = folder.File(QStringLiteral("missing/amp.ampcfg"));
            break;
        case Trouble::TargetIsFolder:
            path = folder.File(QStringLiteral("folder.ampcfg"));
            QDir(folder.Path()).mkdir(QStringLiteral("folder.ampcfg"));
            break;
        case Trouble::TargetIsFifo:
            // Opening a FIFO for writing normally waits for a reader, and there is none here. The
            // save has to refuse the name without getting stuck.
            path = folder.File(QStringLiteral("fifo.ampcfg"));
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
            break;
        case Trouble::ReadOnlyFolder:
            SetMode(existing, 0444);
            SetMode(folder.Path(), 0555);
            break;
        case Trouble::ReadOnlyFile:
            SetMode(existing, 0444);
            // The open folder would let another user replace the file by renaming, so the refusal
            // must come from the file's own mode.
            SetMode(folder.Path(), 0777);
            break;
        case Trouble::DiskFull:
            break;
    }
    // Taken after the setup, so the folder or FIFO made above counts as already there.
    const QStringList namesBefore = folder.Names();
    const int logBefore = static_cast<int>(f.LogLines().size());
    f.prompter.saveAnswers = {path};
    {
        // Both restrictions last only for this block. They end before the file is read back and
        // before a failed check could leave the test early.
        std::optional<AsOrdinaryUser> user;
        std::optional<FileSizeLimit> limit;
        // Root ignores permission bits, so these two rows would save successfully if the test ran
        // as root.
        if (trouble == Trouble::ReadOnlyFolder || trouble == Trouble::ReadOnlyFile) {
            user.emplace();
        }
        if (trouble == Trouble::DiskFull) {
            limit.emplace(10);  // the first records take 3 bytes each: the fourth is cut
        }
        f.ClickButton(ctl::SaveToFileButton);
    }

    const QString failure = FailureLine(SAVE_CONFIGURATION, step.toStdString(), code);
    QStringList expectedLog{failure};
    if (!detail.isEmpty()) {
        expectedLog << QString(detail).replace(QStringLiteral("%P"), path);
    }
    // Compares all lines added since the click, so a stray success line fails the test too.
    QCOMPARE(f.LogLines().mid(logBefore), expectedLog);
    // The log is hidden: the failure line, and only it, also comes as a warning.
    QCOMPARE(f.prompter.MessageTexts(), QStringList{failure});
    QCOMPARE(f.prompter.messages[0].icon, MessageIcon::Warning);
    QCOMPARE(ReadBytes(existing), OLD_CONTENT);
    // An aborted save must leave no partial file under another name.
    QCOMPARE(Sorted(folder.Names()), Sorted(namesBefore));
    QCOMPARE(f.prompter.waitCursorDepth, 0);
}

void FilesSave::pathWithLineFeedAndPercentSigns() {
    TestFolder folder;
    WindowFixture f;
    // If the path were ever used as a format string, %s and %n would be read as directives. The
    // file must also be created under its exact name, line feed included.
    const QString awkward = folder.File(QStringLiteral("line\nfeed %s%n.ampcfg"));
    f.prompter.saveAnswers = {awkward};
    f.ClickButton(ctl::SaveToFileButton);
    // 262 bytes is the full save of the default amplifier, as in the table above.
    QCOMPARE(ReadBytes(awkward).size(), 262);

    const QString missing = folder.File(QStringLiteral("no\nsuch %s/%n.ampcfg"));
    const int logBefore = static_cast<int>(f.LogLines().size());
    f.prompter.saveAnswers = {missing};
    f.ClickButton(ctl::SaveToFileButton);
    // One line each: the line feed shows as a blank, the percent signs as they are.
    QCOMPARE(f.LogLines().mid(logBefore),
             (QStringList{FailureLine(SAVE_CONFIGURATION, "Open", ERROR_FILE_NOT_FOUND),
                          QStringLiteral("  Unable to create file: ") + folder.Path() +
                              QStringLiteral("/no such %s/%n.ampcfg was not found.")}));
}

}  // namespace zell::test

// Writes a `main` that creates the application object before any window is built. The moc include
// after it is needed because the `Q_OBJECT` class lives in this source file.
QTEST_MAIN(zell::test::FilesSave)
#include "tst_files_save.moc"
