// SPDX-License-Identifier: GPL-3.0-or-later
// "Load from File" in the main window, with real files in a fresh folder.
#include <QTest>
#include <optional>

#include <sys/stat.h>

#include "FileTestSupport.h"
#include "WindowFixture.h"
#include "config/ConfigurationFile.h"
#include "device/CAudioControllerHid.h"
#include "res/ControlIds.h"
#include "ui/files/FileActionTexts.h"

namespace zell::test {

// Clicks Load from File in the main window and checks what reaches a simulated amplifier, what is
// logged and which boxes appear. Each test puts a file or other source in a temporary folder,
// queues its path as the open dialog's answer, clicks, and then reads the trace, log and prompter
// records. A load sends the file's records one at a time in file order, reports its outcome, and
// then has the window read the amplifier again, even after a failure; only a cancelled open dialog
// skips all of this. Hooks on the prompter let tests unplug the amplifier, cancel, or release a
// lock at a chosen moment within the click.
class FilesLoad : public QObject {
    Q_OBJECT

private slots:
    void cancelledDialogChangesNothing_data();
    void cancelledDialogChangesNothing();
    void restoresASavedConfiguration_data();
    void restoresASavedConfiguration();
    void eachOutcomeIsLoggedThenTheWindowIsReRead_data();
    void eachOutcomeIsLoggedThenTheWindowIsReRead();
    void unpluggedWhileADialogOpens_data();
    void unpluggedWhileADialogOpens();
    void removalDuringTheLoadIsHandledAfterIt();
    void cancelStopsAHugeLoadAfterTheCurrentRecord();
    void cancelGivesUpTheWaitForABusyAmplifier();
};

namespace {

// What the chosen name holds.
enum class Source { Content, Missing, Unreadable, Folder, Fifo };

// Five records: master volume, master mute, microphone gain, static addressing, its address.
const QByteArray FIVE_RECORDS = QByteArray::fromHex("2001f4 210101 220102 600101 6104c0a80114");

// Works on a copy, so the caller's state keeps its selectors. Both sides of a comparison go
// through here, which leaves the three selector fields out of it.
sim::AmpState WithoutSelectors(sim::AmpState state) {
    state.inputSelect = state.mixSelect = state.outputSelect = 0;
    return state;
}

// Puts the source under `path`.
void Prepare(Source source, const QString& path, const QByteArray& content) {
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when Source grows.
    switch (source) {
        case Source::Content:
            WriteBytes(path, content);
            return;
        case Source::Missing:
            return;
        case Source::Unreadable:
            WriteBytes(path, content);
            // The mode is taken away after writing, since an ordinary user could not open the file
            // for writing once it is 0.
            SetMode(path, 0);
            return;
        case Source::Folder:
            QDir().mkdir(path);
            return;
        case Source::Fifo:
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
            return;
    }
}

}  // namespace
}  // namespace zell::test

// Lets the test table hold Source values. The enum sits in an unnamed namespace, but within this
// file it can still be named through zell::test.
Q_DECLARE_METATYPE(zell::test::Source)
Q_DECLARE_METATYPE(zell::MessageIcon)

namespace zell::test {

void FilesLoad::cancelledDialogChangesNothing_data() {
    QTest::addColumn<bool>("factoryMode");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("filters");  // description, then pattern, for each pair
    QTest::newRow("amplifier file") << false << "ampcfg"
                                    << Lines({"Amplifier configuration files (*.ampcfg)",
                                              "*.ampcfg", "All Files (*.*)", "*.*"});
    // Factory mode puts its own file type first and makes it the default extension, yet still
    // offers ordinary amplifier files.
    QTest::newRow("factory file") << true << "amfcfg"
                                  << Lines({"Amplifier factory configuration files (*.amfcfg)",
                                            "*.amfcfg", "Amplifier configuration files (*.ampcfg)",
                                            "*.ampcfg", "All Files (*.*)", "*.*"});
}

void FilesLoad::cancelledDialogChangesNothing() {
    QFETCH(bool, factoryMode);
    QFETCH(QString, extension);
    QFETCH(QStringList, filters);
    WindowFixture f({}, factoryMode);
    f.ClearTrace();
    const QStringList log = f.LogLines();
    // No open answer was queued, so the dialog comes back as cancelled.
    f.ClickButton(ctl::LoadFromFileButton);
    QCOMPARE(f.prompter.openDialogs.size(), 1U);
    const FileDialogOptions& shown = f.prompter.openDialogs.front();
    QCOMPARE(shown.title, QStringLiteral("Load Amplifier Configuration"));
    QCOMPARE(shown.defaultExtension, extension);
    QCOMPARE(FilterStrings(shown), filters);
    QVERIFY(f.Trace().isEmpty());  // not even re-read
    QCOMPARE(f.LogLines(), log);
    QVERIFY(f.prompter.messages.empty());
    QCOMPARE(f.prompter.waitCursorShown, 0);
    QVERIFY(f.prompter.progressTexts.empty());
}

void FilesLoad::restoresASavedConfiguration_data() {
    QTest::addColumn<int>("productId");
    QTest::addColumn<bool>("factoryMode");
    QTest::addColumn<int>("records");
    // The record count is used three ways below: as the number of set entries in the trace, as the
    // total of the progress steps and as the number of pauses.
    QTest::newRow("amplifier file, 9 channels") << 0x10C1 << false << 53;
    QTest::newRow("factory file, 11 channels") << 0x10C2 << true << 78;
}

void FilesLoad::restoresASavedConfiguration() {
    QFETCH(int, productId);
    QFETCH(bool, factoryMode);
    QFETCH(int, records);
    TestFolder folder;
    const QString path = folder.File(QStringLiteral("amp.ampcfg"));
    const sim::AmpVariant variant{.productId = static_cast<std::uint16_t>(productId)};
    // Starts without an amplifier so that its state can be changed first. The window then reads
    // those values when f.Plug() connects it.
    WindowFixture f(variant, factoryMode, false);
    // A reference to the simulator's live state: assignments through it change the amplifier, and
    // after a load it shows what the amplifier received.
    sim::AmpState& state = f.amp.State();
    state.masterVolume = -12;
    state.outputs[1].delay = 4250;
    state.mixLevels[1][3] = 12;
    state.telnetPort = 2323;
    state.crossover = {0, 45, 1, 0, 150, 0, 150, 0, 20, 0};
    f.Plug();
    f.prompter.saveAnswers = {path};
    f.ClickButton(ctl::SaveToFileButton);
    // This has to be a copy. The reference would follow the reset below, and the comparison after
    // the load would then compare the state with itself.
    const sim::AmpState saved = state;
    const QByteArray file = ReadBytes(path);

    // The amplifier file leaves the factory settings alone; the factory file restores them too.
    state = factoryMode ? sim::FactoryDefaults(variant) : sim::UserDefaults(saved, variant);
    // Guards against an empty success: if the defaults equalled the saved state, the comparison
    // after the load would pass even if nothing had been restored.
    QVERIFY(WithoutSelectors(state) != WithoutSelectors(saved));
    // The save used the same prompter and trace. Its records are cleared so that the exact
    // comparisons below see the load alone.
    f.ClearTrace();
    f.prompter.messages.clear();
    f.prompter.pauses.clear();
    f.prompter.waitCursorShown = 0;
    bool boxAfterProgressAndCursor = false;
    // Runs while a box is up, the only moment at which the order can be seen: the progress dialog
    // must be gone and the wait cursor released before the user is asked to press OK.
    f.prompter.whileShown = [&f, &boxAfterProgressAndCursor](const ShownMessage&) {
        boxAfterProgressAndCursor = !f.prompter.progressShowing && f.prompter.waitCursorDepth == 0;
    };
    f.prompter.openAnswers = {path};
    f.ClickButton(ctl::LoadFromFileButton);

    // Every record went out as it is in the file, in file order; then the window was re-read.
    QCOMPARE(WithoutSelectors(state), WithoutSelectors(saved));
    const QStringList trace = f.Trace();
    // Turns the set entries back into file bytes, so one comparison covers ids, lengths, payloads
    // and order. With 53 records they are entries 0 to 52, and entry 53 must be the first get of
    // the re-read.
    QCOMPARE(RecordsOf(trace.mid(0, records)), file);
    QVERIFY(trace.value(records).startsWith(QStringLiteral("get ")));
    QCOMPARE(f.LogLines().mid(f.LogLines().size() - 2),
             Lines({"Load Configuration successful", "Get All Settings successful"}));
    // The level is held in half decibels: the -12 set above reads as -6.0 dB.
    QCOMPARE(f.EditText(ctl::MasterVolumeEdit), QStringLiteral("-6.0 dB"));

    QCOMPARE(f.prompter.MessageTexts(), Lines({"Configuration was successfully loaded."}));
    QCOMPARE(f.prompter.messages[0].icon, MessageIcon::Information);
    QCOMPARE(f.prompter.messages[0].buttons, MessageButtons::Ok);
    QVERIFY(boxAfterProgressAndCursor);

    QCOMPARE(f.prompter.progressTexts, std::vector<QString>{QString::fromUtf8(LOAD_PROGRESS_TEXT)});
    // Progress is reported before the first record and after each one, which makes one step more
    // than there are records: 53 records give 54 steps, from (0, 53) to (53, 53).
    std::vector<std::pair<int, int>> steps;
    for (int done = 0; done <= records; ++done) {
        steps.emplace_back(done, records);
    }
    QCOMPARE(f.prompter.progressSteps, steps);
    // One pause of 100 ms follows each record, the last included. The prompter notes the pauses,
    // so 53 records should show 53 of them.
    QCOMPARE(f.prompter.pauses,
             std::vector<std::chrono::milliseconds>(records, std::chrono::milliseconds(100)));
    QCOMPARE(f.prompter.waitCursorShown, 1);
}

void FilesLoad::eachOutcomeIsLoggedThenTheWindowIsReRead_data() {
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("failAt");           // the exchange the amplifier refuses; 0: none
    QTest::addColumn<QStringList>("sent");     // what reached the amplifier before the re-read
    QTest::addColumn<QStringList>("log");      // the load's lines; %P: the path as shown
    QTest::addColumn<MessageIcon>("boxIcon");  // the box shows the first log line

    const QString name = QStringLiteral("amp.ampcfg");
    // Builds the load's failure line for a step and code, so the rows name only what differs.
    const auto failed = [](std::string_view step, ErrorCode code) {
        return FailureLine(LOAD_CONFIGURATION, step, code);
    };
    // A record is an id byte, a length byte and that many payload bytes, and the trace shows the
    // id in decimal. So 20 01 f4 becomes "set 32 f4", and 61 04 c0a80114 becomes "set 97
    // c0a80114".
    QTest::newRow("five records") << Source::Content << name << FIVE_RECORDS << 0
                                  << Lines({"set 32 f4", "set 33 01", "set 34 02", "set 96 01",
                                            "set 97 c0a80114"})
                                  << Lines({"Load Configuration successful"})
                                  << MessageIcon::Information;
    // No records means nothing to refuse: an empty file counts as a success, and the window is
    // still read again.
    QTest::newRow("empty file") << Source::Content << name << QByteArray() << 0 << QStringList()
                                << Lines({"Load Configuration successful"})
                                << MessageIcon::Information;
    QTest::newRow("missing file") << Source::Missing << name << QByteArray() << 0 << QStringList()
                                  << QStringList{failed("Open", ERROR_FILE_NOT_FOUND),
                                                 QStringLiteral(
                                                     "  Unable to open file: %P was not found.")}
                                  << MessageIcon::Warning;
    // The line feed must not split the log line, and the percent signs must come out as they are
    // instead of being taken for format directives.
    QTest::newRow("missing file, line feed and percent signs in its name")
        << Source::Missing << QStringLiteral("line\nfeed %s%n.ampcfg") << QByteArray() << 0
        << QStringList()
        << QStringList{failed("Open", ERROR_FILE_NOT_FOUND),
                       QStringLiteral("  Unable to open file: %P was not found.")}
        << MessageIcon::Warning;
    QTest::newRow("file the user may not read")
        << Source::Unreadable << name << FIVE_RECORDS << 0 << QStringList()
        << QStringList{failed("Open", ERROR_ACCESS_DENIED),
                       QStringLiteral("  Unable to open file: Access to %P was denied.")}
        << MessageIcon::Warning;
    // A folder gets past the Open step and is turned down at Read, so its failure line names
    // another step than a missing file's does.
    QTest::newRow("folder") << Source::Folder << name << QByteArray() << 0 << QStringList()
                            << QStringList{failed("Read", ERROR_OPEN_FAILED),
                                           QStringLiteral("  Unable to read configuration: %P is "
                                                          "not a regular file.")}
                            << MessageIcon::Warning;
    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // does here, so a load that waited for that would hang the test.
    QTest::newRow("FIFO") << Source::Fifo << name << QByteArray() << 0 << QStringList()
                          << QStringList{failed("Read", ERROR_OPEN_FAILED),
                                         QStringLiteral("  Unable to read configuration: %P is "
                                                        "not a regular file.")}
                          << MessageIcon::Warning;
    // One byte over the limit. The size is judged before any record is replayed, hence nothing is
    // sent, whereas a file of exactly the limit is still accepted.
    QTest::newRow("larger than any configuration file")
        << Source::Content << name << QByteArray(qsizetype(LOAD_SIZE_LIMIT) + 1, char(0x20)) << 0
        << QStringList()
        << QStringList{failed("Read", ERROR_FILE_TOO_LARGE),
                       QStringLiteral("  Unable to read configuration: %P is too large to be a "
                                      "configuration file.")}
        << MessageIcon::Warning;
    // Records are checked as the replay reaches them, not up front. The two before the bad id 1f
    // have already changed the amplifier and are not undone; the good record after it is never
    // sent.
    QTest::newRow("bad report id after two records")
        << Source::Content << name << QByteArray::fromHex("2001f4 210101 1f0100 220102") << 0
        << Lines({"set 32 f4", "set 33 01"})
        << QStringList{failed("GenericSetReport", ERROR_BAD_CONFIGURATION)} << MessageIcon::Warning;
    // The second record claims 5 payload bytes with only one left in the file. It is dropped
    // whole, not sent shortened.
    QTest::newRow("record running past the end")
        << Source::Content << name << QByteArray::fromHex("2001f4 2105 00") << 0
        << Lines({"set 32 f4"}) << QStringList{failed("GenericSetReport", ERROR_BAD_CONFIGURATION)}
        << MessageIcon::Warning;
    // Read as a record, the first two bytes give id 7 and length 195 with only 20 bytes left, so
    // the load stops before sending anything.
    QTest::newRow("random bytes")
        << Source::Content << name
        << QByteArray::fromHex("07c3e9115a8f02d47b3c66e1a09f4d2b8e7150c9d3a6") << 0 << QStringList()
        << QStringList{failed("GenericSetReport", ERROR_BAD_CONFIGURATION)} << MessageIcon::Warning;
    // A zero length has an error code of its own, unlike the other malformed records, and it also
    // ends the load: the valid record behind it stays unsent.
    QTest::newRow("record of length zero")
        << Source::Content << name << QByteArray::fromHex("2001f4 2100 220102") << 0
        << Lines({"set 32 f4"})
        << QStringList{failed("GenericSetReport", ERROR_INVALID_USER_BUFFER)}
        << MessageIcon::Warning;
    // The refused record appears in the trace with its error because it did reach the amplifier.
    // The fourth and fifth are not tried.
    QTest::newRow("amplifier refuses the third record")
        << Source::Content << name << FIVE_RECORDS << 3
        << Lines({"set 32 f4", "set 33 01", "set 34 02 error 1117"})
        << QStringList{failed("GenericSetReport", ERROR_IO_DEVICE)} << MessageIcon::Warning;
}

void FilesLoad::eachOutcomeIsLoggedThenTheWindowIsReRead() {
    QFETCH(Source, source);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, failAt);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, log);
    QFETCH(MessageIcon, boxIcon);
    TestFolder folder;
    const QString path = folder.File(name);
    Prepare(source, path, content);
    WindowFixture f;
    f.ClearTrace();
    if (failAt > 0) {
        // Set after the window has connected, so that exchange 1 is the first record of the load.
        f.amp.FailAt(failAt, ERROR_IO_DEVICE);
    }
    const int logBefore = static_cast<int>(f.LogLines().size());
    f.prompter.openAnswers = {path};
    {
        // File modes do not stop root, so a test run as root would read the file after all. The
        // switch of user lasts for the click only and ends with this block, before the checks and
        // the folder's cleanup.
        std::optional<AsOrdinaryUser> user;
        if (source == Source::Unreadable) {
            // The ordinary user must be able to get through the folder; otherwise the refusal
            // would come from the folder and not from the file's own mode.
            SetMode(folder.Path(), 0755);
            user.emplace();
        }
        f.ClickButton(ctl::LoadFromFileButton);
    }

    QString shownPath = path;
    // The log shows a line feed in the name as a space, so the expected path gets the same change
    // before it replaces %P.
    shownPath.replace(QLatin1Char('\n'), QLatin1Char(' '));
    log.replaceInStrings(QStringLiteral("%P"), shownPath);
    // The re-read is expected to succeed in every row, the refused record included: FailAt spoils
    // a single exchange, not the ones after it.
    log << QStringLiteral("Get All Settings successful");
    QCOMPARE(f.LogLines().mid(logBefore), log);
    // A failure comes as a warning with its failure line (the log is hidden), a success as the
    // success box; the detail line goes to the log only.
    const QString boxText = boxIcon == MessageIcon::Warning
                                ? log.first()
                                : QStringLiteral("Configuration was successfully loaded.");
    QCOMPARE(f.prompter.MessageTexts(), QStringList{boxText});
    QCOMPARE(f.prompter.messages[0].icon, boxIcon);
    // Checking the prefix and then that a get comes next shows that no further record slipped out
    // between the expected ones and the re-read.
    QCOMPARE(f.Trace().mid(0, sent.size()), sent);
    QVERIFY(f.Trace().value(sent.size()).startsWith(QStringLiteral("get ")));
    // Checked for failures as well as successes: an early exit must not leave the cursor busy or
    // the progress dialog open.
    QCOMPARE(f.prompter.waitCursorDepth, 0);
    QVERIFY(!f.prompter.progressShowing);
}

void FilesLoad::unpluggedWhileADialogOpens_data() {
    QTest::addColumn<bool>("inTheOpenDialog");  // false: while the progress dialog comes up
    QTest::newRow("open dialog") << true;
    QTest::newRow("progress dialog") << false;
}

void FilesLoad::unpluggedWhileADialogOpens() {
    QFETCH(bool, inTheOpenDialog);
    TestFolder folder;
    const QString path = folder.File(QStringLiteral("amp.ampcfg"));
    WriteBytes(path, FIVE_RECORDS);
    WindowFixture f;
    f.ClearTrace();
    const int logBefore = static_cast<int>(f.LogLines().size());
    (inTheOpenDialog ? f.prompter.whileFileDialogShown : f.prompter.whileProgressOpens) = [&f] {
        f.Unplug();
    };
    f.prompter.openAnswers = {path};
    f.ClickButton(ctl::LoadFromFileButton);

    // With the amplifier gone before the first record, neither the records nor the re-read get
    // through to it.
    QVERIFY(f.Trace().isEmpty());
    const QStringList lines = f.LogLines().mid(logBefore);
    QCOMPARE(lines.size(), 2);
    // The session was already closed when the replay began, so the error is the invalid handle,
    // code 6, and not the lost connection that the next test expects.
    QCOMPARE(lines[0], FailureLine(LOAD_CONFIGURATION, "GenericSetReport", ERROR_INVALID_HANDLE));
    QVERIFY(lines[1].startsWith(QStringLiteral("Get All Settings: ")));
    QVERIFY(lines[1].endsWith(QStringLiteral(" (6)")));
    // Both failures are shown, the load's and then the re-read's, each in a box with the same text
    // as its log line.
    QCOMPARE(f.prompter.MessageTexts(), lines);
}

void FilesLoad::removalDuringTheLoadIsHandledAfterIt() {
    TestFolder folder;
    const QString path = folder.File(QStringLiteral("amp.ampcfg"));
    WriteBytes(path, FIVE_RECORDS);
    WindowFixture f;
    f.ClearTrace();
    // The amplifier goes after the second record; the removal event waits for the load.
    f.prompter.onProgress = [&f](int done, int) {
        // Unplugs at the platform only, without telling the window. That is the state of things
        // while the removal event is still held back.
        if (done == 2) {
            f.platform.Unplug(AMP_PATH);
        }
    };
    const int logBefore = static_cast<int>(f.LogLines().size());
    f.prompter.openAnswers = {path};
    f.ClickButton(ctl::LoadFromFileButton);

    // The whole trace is compared: the third record fails before it reaches the amplifier, and so
    // does the re-read.
    QCOMPARE(f.Trace(), Lines({"set 32 f4", "set 33 01"}));
    const QStringList lines = f.LogLines().mid(logBefore);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0],
             FailureLine(LOAD_CONFIGURATION, "GenericSetReport", ERROR_DEVICE_NOT_CONNECTED));
    QVERIFY(lines[1].startsWith(QStringLiteral("Get All Settings: ")));
    // Losing the amplifier in mid-load does not disconnect the window; only the removal event
    // delivered next does, and it drops the session too.
    QVERIFY(f.Window().Connected());
    f.Window().OnDeviceChange(DeviceEvent{DeviceEvent::Removal, AMP_PATH});
    QVERIFY(!f.Window().Connected());
    QVERIFY(f.Window().Session() == nullptr);
}

// A file of as many 3-byte records as a load accepts would hold the amplifier for ten hours:
// the user's Cancel stops it after the record on its way, and the window shows what the
// amplifier holds then.
void FilesLoad::cancelStopsAHugeLoadAfterTheCurrentRecord() {
    TestFolder folder;
    const QString path = folder.File(QStringLiteral("huge.ampcfg"));
    QByteArray huge;
    const QByteArray record = QByteArray::fromHex("2001e8");
    // Fills the file with whole records up to the limit. One that would cross it is left out, as
    // the load would then refuse the file for its size and replay nothing.
    while (huge.size() + record.size() <= qsizetype(LOAD_SIZE_LIMIT)) {
        huge.append(record);
    }
    WriteBytes(path, huge);
    const int records = static_cast<int>(huge.size() / record.size());
    WindowFixture f;
    f.ClearTrace();
    // The third wait reports a cancel. A wait follows each record, so exactly three records have
    // gone out by then.
    f.prompter.cancelInWait = 3;
    const int logBefore = static_cast<int>(f.LogLines().size());
    f.prompter.openAnswers = {path};
    f.ClickButton(ctl::LoadFromFileButton);

    const QStringList trace = f.Trace();
    QCOMPARE(trace.mid(0, 3), Lines({"set 32 e8", "set 32 e8", "set 32 e8"}));
    QVERIFY(trace.value(3).startsWith(QStringLiteral("get ")));  // the re-read
    const QString failure = QStringLiteral(
        "Load Configuration: GenericSetReport failed: The operation was canceled by the user. "
        "(1223)");
    QCOMPARE(f.LogLines().mid(logBefore),
             QStringList({failure, QStringLiteral("Get All Settings successful")}));
    QCOMPARE(f.prompter.MessageTexts(), QStringList{failure});  // no success box
    // The third record is still counted as done, because the cancel takes effect in the wait after
    // it.
    QCOMPARE(f.prompter.progressSteps.back(), std::make_pair(3, records));
    // Proves that the re-read took place: e8 is -24 as a signed byte, and in half decibels that is
    // -12.0 dB.
    QCOMPARE(f.EditText(ctl::MasterVolumeEdit), QStringLiteral("-12.0 dB"));
    QVERIFY(!f.prompter.progressShowing);
    QCOMPARE(f.prompter.waitCursorDepth, 0);
}

// Another program is busy with the amplifier when the replay begins: the progress dialog's
// Cancel gives the wait up. Nothing is sent, and the window is read back as after any load,
// here once the other program has let go while the failure is shown.
void FilesLoad::cancelGivesUpTheWaitForABusyAmplifier() {
    TestFolder folder;
    const QString path = folder.File(QStringLiteral("five.ampcfg"));
    WriteBytes(path, FIVE_RECORDS);
    WindowFixture f;
    // A second controller on the same path plays the other program. Its lock keeps the window's
    // load waiting.
    CAudioControllerHid otherProgram(f.platform, AMP_PATH);
    // Kept in an optional so that the lock can be released before the end of the test.
    std::optional<ActionLock> held(&otherProgram);
    f.ClearTrace();
    const sim::AmpState before = f.amp.State();
    // Here the cancelled waits are those for the lock, not the pauses between records.
    f.prompter.cancelInWait = 3;
    // The failure box comes up between the load and the re-read. Letting go at that point frees
    // the amplifier in time; a lock held longer would be in the way of the re-read too.
    f.prompter.whileShown = [&held](const ShownMessage&) { held.reset(); };
    const int logBefore = static_cast<int>(f.LogLines().size());
    f.prompter.openAnswers = {path};
    f.ClickButton(ctl::LoadFromFileButton);

    const QString failure = QStringLiteral(
        "Load Configuration: GenericSetReport failed: The operation was canceled by the user. "
        "(1223)");
    QCOMPARE(f.LogLines().mid(logBefore),
             QStringList({failure, QStringLiteral("Get All Settings successful")}));
    // The gets are looked for anywhere in the trace, and the unchanged state below shows that no
    // record altered the amplifier.
    QVERIFY(!f.Trace().filter(QStringLiteral("get ")).isEmpty());  // the re-read, once free
    QCOMPARE(WithoutSelectors(f.amp.State()), WithoutSelectors(before));
    QVERIFY(f.prompter.progressSteps.empty());  // the replay never began
    // The waiting text is set once, not again for each of the three waits, and the empty status
    // then takes it away.
    QCOMPARE(f.prompter.progressStatuses,
             QStringList({QStringLiteral("Waiting: the amplifier is in use by another program"),
                          QString()}));
    QVERIFY(!f.prompter.progressShowing);
    QCOMPARE(f.prompter.waitCursorDepth, 0);
}

}  // namespace zell::test

QTEST_MAIN(zell::test::FilesLoad)
#include "tst_files_load.moc"
