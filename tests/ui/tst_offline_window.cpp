// SPDX-License-Identifier: GPL-3.0-or-later
// The window editing a configuration file offline: opening, caption and indicator, saving, the
// question before closing, and files that cannot be opened.
#include <QAccessible>
#include <QAction>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "WindowFixture.h"
#include "ampmodel/InProcessHidPlatform.h"
#include "cli/Zellctl.h"
#include "config/ConfigurationFile.h"
#include "res/ControlIds.h"
#include "ui/controls/TrackBar.h"

namespace zell::test {

class OfflineWindow : public QObject {
    Q_OBJECT

private slots:
    void opensEachKindOfFile_data();
    void opensEachKindOfFile();
    void savesWhatWasChanged();
    void closingAsksOnlyWhenChanged_data();
    void closingAsksOnlyWhenChanged();
    void amplifierArrivalDoesNotTakeOver();
    void openOfflineMenuReplacesTheAmplifier();
    void openingAnotherFileAsksFirst_data();
    void openingAnotherFileAsksFirst();
    void loadAndResetActOnTheFile();
    void refusedFileOpensNothing_data();
    void refusedFileOpensNothing();
    void fileChangedOnDiskIsNotOverwrittenSilently_data();
    void fileChangedOnDiskIsNotOverwrittenSilently();
    void zellctlWaitsWhileTheWindowHoldsTheFile();
    void fileWithRecordsASaveDoesNotWrite_data();
    void fileWithRecordsASaveDoesNotWrite();
    void fileNameIsShownEscaped();
    void indicatorSaysOfflineAndExplainsGrey();
};

namespace {

constexpr std::uint16_t WITH_USB = 0x10C2;
constexpr std::uint16_t WITHOUT_USB = 0x10C1;
const QString BASE_CAPTION = QStringLiteral("Velmora Audio Configuration 1.00.0000");

// A file saved from a simulated amplifier whose master volume is not the default one, so that
// the window shows where its settings came from.
QString SavedFile(const TestFolder& folder, const QString& name, std::uint16_t productId,
                  bool factoryFile) {
    WindowFixture source({.productId = productId}, factoryFile);
    source.amp.State().masterVolume = -12;
    QString path = folder.File(name);
    source.prompter.saveAnswers = {path};
    source.ClickButton(ctl::SaveToFileButton);
    return path;
}

QString CorpusFile(const TestFolder& folder, const char* name) {
    QString copy = folder.File(QString::fromUtf8(name));
    QFile::copy(QStringLiteral(ZELL_REPLAY_CORPUS "/") + QString::fromUtf8(name), copy);
    SetMode(copy, 0644);
    return copy;
}

QLineEdit* Indicator(WindowFixture& f) {
    return qobject_cast<QLineEdit*>(f.Window().Control(ctl::ConnectionIndicator));
}

// Offline on `name`: the file's name in the caption, the indicator neither red nor green.
void VerifyOffline(WindowFixture& f, const QString& name) {
    QVERIFY(f.Window().Offline());
    QVERIFY(f.Window().Connected());
    QCOMPARE(f.Window().windowTitle(), BASE_CAPTION + QStringLiteral(" (Offline: %1)").arg(name));
    QLineEdit* indicator = Indicator(f);
    const QColor base = indicator->palette().color(QPalette::Base);
    QVERIFY(base != QColor(255, 0, 0) && base != QColor(0, 255, 0));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(indicator);
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Offline"));
    QCOMPARE(access->text(QAccessible::Value), QStringLiteral("Offline"));
}

int MasterPosition(WindowFixture& f) {
    return f.Window().Slider(ctl::MasterVolumeSlider)->Position();
}

}  // namespace
}  // namespace zell::test

Q_DECLARE_METATYPE(zell::MessageResult)

namespace zell::test {

void OfflineWindow::opensEachKindOfFile_data() {
    QTest::addColumn<int>("productId");  // of the saved file; 0: the corpus file `name`
    QTest::addColumn<bool>("factoryFile");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usbInput");
    QTest::newRow("with USB input") << int{WITH_USB} << false << "usb.ampcfg" << true;
    QTest::newRow("without USB input") << int{WITHOUT_USB} << false << "no-usb.ampcfg" << false;
    QTest::newRow("factory, with USB input") << int{WITH_USB} << true << "usb.amfcfg" << true;
    QTest::newRow("factory, without USB input")
        << int{WITHOUT_USB} << true << "no-usb.amfcfg" << false;
    QTest::newRow("earlier amplifier file") << 0 << false << "amplifier-usb.ampcfg" << true;
    QTest::newRow("earlier factory file") << 0 << true << "factory-no-usb.amfcfg" << false;
}

// Each kind opens as its model from the command line, and saving it untouched writes it back
// byte for byte, without asking where.
void OfflineWindow::opensEachKindOfFile() {
    QFETCH(int, productId);
    QFETCH(bool, factoryFile);
    QFETCH(QString, name);
    QFETCH(bool, usbInput);
    TestFolder folder;
    const QString path =
        productId == 0
            ? CorpusFile(folder, name.toUtf8().constData())
            : SavedFile(folder, name, static_cast<std::uint16_t>(productId), factoryFile);
    const QByteArray original = ReadBytes(path);
    QVERIFY(!original.isEmpty());

    WindowFixture f({}, factoryFile, false, path);

    VerifyOffline(f, name);
    QVERIFY(f.prompter.messages.empty());
    QCOMPARE(f.Window().HasUsbInput(), usbInput);
    QCOMPARE(f.Window().Slider(ctl::UsbSlider)->isEnabled(), usbInput);
    QCOMPARE(f.Window().Control(ctl::SaveToFileButton)->isEnabled(), true);
    if (productId != 0) {
        QCOMPARE(f.EditText(ctl::MasterVolumeEdit), QStringLiteral("-6.0 dB"));
    }

    f.ClickButton(ctl::SaveToFileButton);

    QVERIFY(f.prompter.saveDialogs.empty());
    QCOMPARE(f.prompter.MessageTexts(),
             QStringList{QStringLiteral("Configuration was successfully saved.")});
    QCOMPARE(f.LogLines().last(), QStringLiteral("Save Configuration successful"));
    QCOMPARE(ReadBytes(path), original);
    QCOMPARE(folder.Names(), QStringList{name});
}

// A moved slider is what the file holds after Save to File, and opening the file again shows it.
void OfflineWindow::savesWhatWasChanged() {
    TestFolder folder;
    const QString path = SavedFile(folder, QStringLiteral("amp.ampcfg"), WITH_USB, false);
    const QByteArray original = ReadBytes(path);
    int moved = 0;
    {
        WindowFixture f({}, false, false, path);
        const int opened = MasterPosition(f);
        f.PressSliderKey(ctl::MasterVolumeSlider, Qt::Key_End);
        moved = MasterPosition(f);
        QVERIFY(moved != opened);
        QVERIFY(ReadBytes(path) == original);  // nothing is written before Save to File

        f.ClickButton(ctl::SaveToFileButton);

        const QByteArray saved = ReadBytes(path);
        QCOMPARE(saved.size(), original.size());
        QVERIFY(saved.left(3) != original.left(3));  // the master volume's record comes first
        QCOMPARE(saved.mid(3), original.mid(3));
        // Saved: closing now has nothing to ask.
        f.prompter.messages.clear();
        f.Window().close();
        f.ProcessEvents();
        QVERIFY(f.prompter.messages.empty());
        QVERIFY(!f.Window().isVisible());
    }
    WindowFixture reopened({}, false, false, path);
    QCOMPARE(MasterPosition(reopened), moved);
}

void OfflineWindow::closingAsksOnlyWhenChanged_data() {
    QTest::addColumn<bool>("change");
    QTest::addColumn<MessageResult>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::newRow("unchanged: no question")
        << false << MessageResult::Yes << false << true << false;
    QTest::newRow("yes saves, then closes") << true << MessageResult::Yes << false << true << true;
    QTest::newRow("no closes without saving")
        << true << MessageResult::No << false << true << false;
    QTest::newRow("cancel stays") << true << MessageResult::Cancel << false << false << false;
    QTest::newRow("a failed save stays") << true << MessageResult::Yes << true << false << false;
}

void OfflineWindow::closingAsksOnlyWhenChanged() {
    QFETCH(bool, change);
    QFETCH(MessageResult, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    TestFolder folder;
    const QString path = SavedFile(folder, QStringLiteral("room 1.ampcfg"), WITH_USB, false);
    const QByteArray original = ReadBytes(path);
    WindowFixture f({}, false, false, path);
    if (change) {
        f.ClickButton(ctl::MasterMuteCheck);
    }
    f.prompter.answers = {answer};
    {
        // The folder refuses the new file a save writes first.
        std::optional<AsOrdinaryUser> user;
        if (saveFails) {
            SetMode(folder.Path(), 0555);
            user.emplace();
        }
        f.Window().close();
        f.ProcessEvents();
    }
    SetMode(folder.Path(), 0700);

    const QStringList asked = f.prompter.MessageTexts();
    if (change) {
        QCOMPARE(
            asked.value(0),
            QStringLiteral("Do you want to save the changes to room 1.ampcfg\nbefore exiting?"));
        QCOMPARE(f.prompter.messages.front().buttons, MessageButtons::YesNoCancel);
    } else {
        QVERIFY(asked.isEmpty());
    }
    QCOMPARE(f.Window().isVisible(), !closes);
    QCOMPARE(ReadBytes(path) != original, written);
    if (saveFails) {
        QVERIFY(
            f.LogLines().contains(FailureLine(SAVE_CONFIGURATION, "Open", ERROR_ACCESS_DENIED)));
        QVERIFY(f.Window().Offline());
    }
    QCOMPARE(folder.Names(), QStringList{QStringLiteral("room 1.ampcfg")});
}

// An amplifier plugged in while a file is open is left alone: the window keeps editing the file.
void OfflineWindow::amplifierArrivalDoesNotTakeOver() {
    TestFolder folder;
    const QString path = SavedFile(folder, QStringLiteral("amp.ampcfg"), WITHOUT_USB, false);
    WindowFixture f({}, false, false, path);
    const QStringList log = f.LogLines();

    f.Plug();
    f.Unplug();
    f.Plug();

    VerifyOffline(f, QStringLiteral("amp.ampcfg"));
    QVERIFY(f.Trace().isEmpty());
    QCOMPARE(f.LogLines(), log);
    QVERIFY(!f.Window().HasUsbInput());
}

// File > Open Offline… offers the load dialog's filters, and the window leaves the attached
// amplifier for the file.
void OfflineWindow::openOfflineMenuReplacesTheAmplifier() {
    TestFolder folder;
    const QString path = SavedFile(folder, QStringLiteral("amp.ampcfg"), WITHOUT_USB, false);
    WindowFixture f;
    QVERIFY(f.Window().Connected() && !f.Window().Offline());
    QAction* open = nullptr;
    for (QAction* action : f.Window().findChild<QMenuBar*>()->actions()) {
        if (action->menu() != nullptr && action->text() == QStringLiteral("&File")) {
            open = action->menu()->actions().value(0);
        }
    }
    QVERIFY(open != nullptr);
    QCOMPARE(open->text(), QStringLiteral("&Open Offline\u2026"));
    f.prompter.openAnswers = {path};
    f.ClearTrace();

    open->trigger();
    f.ProcessEvents();

    QCOMPARE(FilterStrings(f.prompter.openDialogs.at(0)),
             QStringList({QStringLiteral("Amplifier configuration files (*.ampcfg)"),
                          QStringLiteral("*.ampcfg"), QStringLiteral("All Files (*.*)"),
                          QStringLiteral("*.*")}));
    VerifyOffline(f, QStringLiteral("amp.ampcfg"));
    QVERIFY(f.Trace().isEmpty());  // the file's settings come from the file, not the amplifier
    QVERIFY(!f.Window().HasUsbInput());
}

void OfflineWindow::openingAnotherFileAsksFirst_data() {
    QTest::addColumn<MessageResult>("answer");
    QTest::addColumn<bool>("switches");
    QTest::addColumn<bool>("firstWritten");
    QTest::newRow("yes saves the first file") << MessageResult::Yes << true << true;
    QTest::newRow("no drops the changes") << MessageResult::No << true << false;
    QTest::newRow("cancel keeps the first file") << MessageResult::Cancel << false << false;
}

// Changes to the open file are offered for saving before another file takes its place.
void OfflineWindow::openingAnotherFileAsksFirst() {
    QFETCH(MessageResult, answer);
    QFETCH(bool, switches);
    QFETCH(bool, firstWritten);
    TestFolder folder;
    const QString first = SavedFile(folder, QStringLiteral("first.ampcfg"), WITH_USB, false);
    const QString second = SavedFile(folder, QStringLiteral("second.ampcfg"), WITHOUT_USB, false);
    const QByteArray original = ReadBytes(first);
    WindowFixture f({}, false, false, first);
    f.ClickButton(ctl::MasterMuteCheck);
    f.prompter.answers = {answer};

    f.Window().OpenOffline(second);

    QCOMPARE(f.prompter.MessageTexts().value(0),
             QStringLiteral("Do you want to save the changes to first.ampcfg\n"
                            "before opening another file?"));
    VerifyOffline(f, switches ? QStringLiteral("second.ampcfg") : QStringLiteral("first.ampcfg"));
    QCOMPARE(f.Window().HasUsbInput(), !switches);
    QCOMPARE(ReadBytes(first) != original, firstWritten);
}

// Load from File and Factory Reset change the offline file's settings, which closing then
// offers to save.
void OfflineWindow::loadAndResetActOnTheFile() {
    TestFolder folder;
    const QString path = SavedFile(folder, QStringLiteral("amp.ampcfg"), WITH_USB, false);
    const QString other = folder.File(QStringLiteral("other.ampcfg"));
    {
        WindowFixture f({}, false, false, path);
        f.PressSliderKey(ctl::MasterVolumeSlider, Qt::Key_End);
        f.ClickButton(ctl::SaveToFileButton);
        QFile::copy(path, other);
    }
    WindowFixture f({}, false, false, path);
    const int start = MasterPosition(f);

    f.prompter.answers = {MessageResult::Yes};
    f.ClickButton(ctl::FactoryResetButton);
    f.ProcessEvents();
    VerifyOffline(f, QStringLiteral("amp.ampcfg"));
    QVERIFY(MasterPosition(f) != start);

    f.prompter.openAnswers = {other};
    f.prompter.pauses.clear();
    f.ClickButton(ctl::LoadFromFileButton);
    QCOMPARE(MasterPosition(f), start);
    // Nothing real is attached: the load does not wait between its records.
    QVERIFY(!f.prompter.pauses.empty());
    for (const std::chrono::milliseconds pause : f.prompter.pauses) {
        QCOMPARE(pause.count(), 0);
    }
    QCOMPARE(f.prompter.MessageTexts().last(),
             QStringLiteral("Configuration was successfully loaded."));

    f.prompter.messages.clear();
    f.prompter.answers = {MessageResult::No};
    f.Window().close();
    f.ProcessEvents();
    // Back to what the file holds, but written: whether to save is the user's to say.
    QCOMPARE(f.prompter.MessageTexts(),
             QStringList{QStringLiteral("Do you want to save the changes to amp.ampcfg\n"
                                        "before exiting?")});
    QVERIFY(!f.Window().isVisible());
}

void OfflineWindow::refusedFileOpensNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // empty: the corpus file `name`
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("reason");
    QTest::newRow("malformed") << "stray-byte.ampcfg" << QByteArray() << false
                               << "the record at offset 262 is malformed";
    QTest::newRow("truncated record") << "cut.ampcfg" << QByteArray::fromHex("2001f42104") << false
                                      << "the record at offset 3 is malformed";
    QTest::newRow("unreadable") << "locked.ampcfg" << QByteArray::fromHex("2001f4") << true
                                << "the file cannot be read";
    QTest::newRow("factory file in the delivered build")
        << "factory-no-usb.amfcfg" << QByteArray() << false
        << "it is a factory configuration file, which only the factory build opens";
    QTest::newRow("missing") << "gone.ampcfg" << QByteArray("-") << false
                             << "the file cannot be read";
}

// A file that cannot be opened is reported, left as it was, and the window started with it
// looks for an amplifier as usual.
void OfflineWindow::refusedFileOpensNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, unreadable);
    QFETCH(QString, reason);
    TestFolder folder;
    QString path = folder.File(name);
    if (content.isEmpty()) {
        path = CorpusFile(folder, name.toUtf8().constData());
    } else if (content != "-") {
        WriteBytes(path, content);
    }
    const QByteArray before = ReadBytes(path);
    std::optional<AsOrdinaryUser> user;
    if (unreadable) {
        SetMode(folder.Path(), 0755);
        SetMode(path, 0200);
        user.emplace();
    }
    WindowFixture f({}, false, true, path);
    user.reset();
    SetMode(path, 0644);

    const QString message = f.prompter.MessageTexts().value(0);
    QVERIFY2(message.startsWith(name + QStringLiteral(" cannot be opened offline: ") + reason),
             qPrintable(message));
    QCOMPARE(f.prompter.messages.front().icon, MessageIcon::Warning);
    QVERIFY(!f.Window().Offline());
    QVERIFY(f.Window().Connected());  // the attached amplifier, found as usual
    QVERIFY(f.Window().windowTitle().contains(QStringLiteral("(Firmware 1.05)")));
    QCOMPARE(ReadBytes(path), before);
    QCOMPARE(folder.Names().size(), content == "-" ? 0 : 1);
}

void OfflineWindow::fileChangedOnDiskIsNotOverwrittenSilently_data() {
    QTest::addColumn<bool>("inPlace");  // the other program rewrote the file, or replaced it
    QTest::addColumn<MessageResult>("answer");
    QTest::newRow("replaced; yes overwrites") << false << MessageResult::Yes;
    QTest::newRow("replaced; no keeps the other's change") << false << MessageResult::No;
    QTest::newRow("rewritten in place; no keeps the other's change") << true << MessageResult::No;
}

// Something else wrote the file while it was open here: Save to File asks before writing over
// that change, and only Yes writes.
void OfflineWindow::fileChangedOnDiskIsNotOverwrittenSilently() {
    QFETCH(bool, inPlace);
    QFETCH(MessageResult, answer);
    TestFolder folder;
    const QString path = SavedFile(folder, QStringLiteral("amp.ampcfg"), WITH_USB, false);
    WindowFixture f({}, false, false, path);
    f.PressSliderKey(ctl::MasterVolumeSlider, Qt::Key_End);
    QByteArray theirs = ReadBytes(path);
    theirs[2] = static_cast<char>(0xE2);  // the master volume at -15 dB
    if (inPlace) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(theirs), theirs.size());
    } else {
        const QString other = folder.File(QStringLiteral("other.tmp"));
        WriteBytes(other, theirs);
        QVERIFY(std::rename(QFile::encodeName(other).constData(),
                            QFile::encodeName(path).constData()) == 0);
    }
    f.prompter.answers = {answer};

    f.ClickButton(ctl::SaveToFileButton);

    QCOMPARE(f.prompter.MessageTexts().value(0),
             QStringLiteral("amp.ampcfg has changed on disk since it was opened.\n"
                            "Do you want to overwrite it?"));
    QCOMPARE(f.prompter.messages.front().buttons, MessageButtons::YesNo);
    if (answer == MessageResult::Yes) {
        QVERIFY(ReadBytes(path).at(2) != theirs.at(2));
        QCOMPARE(f.LogLines().last(), QStringLiteral("Save Configuration successful"));
        // What was written is what the window knows now: the next save asks nothing.
        f.prompter.messages.clear();
        f.ClickButton(ctl::SaveToFileButton);
        QCOMPARE(f.prompter.MessageTexts(),
                 QStringList{QStringLiteral("Configuration was successfully saved.")});
    } else {
        QCOMPARE(ReadBytes(path), theirs);
        QCOMPARE(f.prompter.messages.size(), std::size_t{1});
    }
}

// The window holds the lock of the file it edits offline, so zellctl changing that file waits
// for it and then says why it gave up; once the window has closed the file, zellctl goes on.
void OfflineWindow::zellctlWaitsWhileTheWindowHoldsTheFile() {
    TestFolder folder;
    const QString path = SavedFile(folder, QStringLiteral("amp.ampcfg"), WITH_USB, false);
    const std::string file = QFile::encodeName(path).toStdString();
    const std::vector<std::string> args{"--file", file, "set", "master-volume", "-20"};
    sim::InProcessHidPlatform noAmplifiers;
    cli::CliEnvironment environment;
    environment.fileLockWait = std::chrono::milliseconds(50);
    const QByteArray before = ReadBytes(path);
    std::ostringstream out;
    std::ostringstream err;
    {
        WindowFixture f({}, false, false, path);
        QVERIFY(f.Window().Offline());

        QCOMPARE(cli::RunZellctl(args, noAmplifiers, out, err, environment), 1);
    }
    QCOMPARE(err.str(),
             "zellctl: " + file + " cannot be opened offline: another program is changing it.\n");
    QCOMPARE(ReadBytes(path), before);

    err.str({});
    QCOMPARE(cli::RunZellctl(args, noAmplifiers, out, err, environment), 0);
    QVERIFY(ReadBytes(path) != before);
}

void OfflineWindow::fileWithRecordsASaveDoesNotWrite_data() {
    QTest::addColumn<QByteArray>("extra");  // after the records of a plain save
    QTest::addColumn<bool>("joined");       // the plain save once more after `extra`
    QTest::addColumn<QString>("how");       // "save": Save to File, "close": closing, answered Yes
    QTest::addColumn<bool>("change");  // the master mute clicked twice: written, value as before
    QTest::addColumn<MessageResult>("answer");
    QTest::addColumn<QString>("dropped");  // what the question names; empty: no question
    QTest::addColumn<QString>("written");  // "as read", "plain save"
    const QByteArray factoryMute = QByteArray::fromHex("23020100");
    const QString mute = QStringLiteral("FactoryMute (report 35)");
    QTest::newRow("factory mute, untouched save")
        << factoryMute << false << "save" << false << MessageResult::Yes << ""
        << "as read";
    QTest::newRow("two saves joined, untouched save")
        << QByteArray() << true << "save" << false << MessageResult::Yes << ""
        << "as read";
    QTest::newRow("factory mute between two saves, untouched save")
        << factoryMute << true << "save" << false << MessageResult::Yes << ""
        << "as read";
    QTest::newRow("factory mute, changed, Save to File, yes")
        << factoryMute << false << "save" << true << MessageResult::Yes << mute << "plain save";
    QTest::newRow("factory mute, changed, Save to File, no")
        << factoryMute << false << "save" << true << MessageResult::No << mute << "as read";
    QTest::newRow("factory mute, changed, closing, yes")
        << factoryMute << false << "close" << true << MessageResult::Yes << mute << "plain save";
    QTest::newRow("two saves joined, changed: nothing to name")
        << QByteArray() << true << "save" << true << MessageResult::Yes << ""
        << "plain save";
}

// An untouched file is written back with every byte it held; a changed one as a save writes
// it, once the question has named the settings of the file that a save does not keep.
void OfflineWindow::fileWithRecordsASaveDoesNotWrite() {
    QFETCH(QByteArray, extra);
    QFETCH(bool, joined);
    QFETCH(QString, how);
    QFETCH(bool, change);
    QFETCH(MessageResult, answer);
    QFETCH(QString, dropped);
    QFETCH(QString, written);
    TestFolder folder;
    const QByteArray plain =
        ReadBytes(SavedFile(folder, QStringLiteral("plain.ampcfg"), WITH_USB, false));
    const QByteArray content = plain + extra + (joined ? plain : QByteArray());
    const QString path = folder.File(QStringLiteral("site.ampcfg"));
    WriteBytes(path, content);
    WindowFixture f({}, false, false, path);
    VerifyOffline(f, QStringLiteral("site.ampcfg"));
    if (change) {
        f.ClickButton(ctl::MasterMuteCheck);
        f.ClickButton(ctl::MasterMuteCheck);
    }
    f.prompter.answers = {answer};

    if (how == QStringLiteral("save")) {
        f.ClickButton(ctl::SaveToFileButton);
    } else {
        f.Window().close();
        f.ProcessEvents();
    }

    QStringList expected;
    const QString note =
        dropped.isEmpty()
            ? QString()
            : QStringLiteral("\n\nA save does not keep these settings of the file:\n") + dropped;
    if (how == QStringLiteral("close")) {
        expected << QStringLiteral(
                        "Do you want to save the changes to site.ampcfg\nbefore exiting?") +
                        note;
    } else if (!dropped.isEmpty()) {
        expected << QStringLiteral("Do you want to save the changes to site.ampcfg?") + note;
    }
    if (answer == MessageResult::Yes) {
        expected << QStringLiteral("Configuration was successfully saved.");
    }
    QCOMPARE(f.prompter.MessageTexts(), expected);
    QCOMPARE(ReadBytes(path), written == QStringLiteral("as read") ? content : plain);
    QCOMPARE(f.LogLines().last() == QStringLiteral("Save Configuration successful"),
             answer == MessageResult::Yes);
}

// A line feed in the file's name is shown as zellctl shows it, in the caption, the question
// and the message of a file that cannot be opened: each stays the lines it is.
void OfflineWindow::fileNameIsShownEscaped() {
    TestFolder folder;
    const QString path = SavedFile(folder, QStringLiteral("site\nroom.ampcfg"), WITH_USB, false);
    const QString shown = QStringLiteral("site\\x0Aroom.ampcfg");
    {
        WindowFixture f({}, false, false, path);
        VerifyOffline(f, shown);
        f.ClickButton(ctl::MasterMuteCheck);
        f.prompter.answers = {MessageResult::No};
        f.Window().close();
        f.ProcessEvents();
        QCOMPARE(
            f.prompter.MessageTexts(),
            QStringList{QStringLiteral("Do you want to save the changes to %1\nbefore exiting?")
                            .arg(shown)});
    }
    const QString bad = folder.File(QStringLiteral("bad\n.ampcfg"));
    WriteBytes(bad, QByteArray::fromHex("2001f421"));
    WindowFixture f({}, false, true, bad);
    const QStringList lines = f.prompter.MessageTexts().value(0).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("bad\\x0A.ampcfg cannot be opened offline: the record "
                                            "at offset 3 is malformed: the record runs past the "
                                            "end of the file."));
    for (const QString& line : lines) {
        QVERIFY2(!line.startsWith(QStringLiteral(".ampcfg")), qPrintable(line));
    }
}

// The grey indicator says "Offline" to a screen reader, and the help line over it, as its
// description, says what the grey stands for.
void OfflineWindow::indicatorSaysOfflineAndExplainsGrey() {
    TestFolder folder;
    const QString path = SavedFile(folder, QStringLiteral("amp.ampcfg"), WITH_USB, false);
    WindowFixture f({}, false, false, path);
    const QString grey = QStringLiteral(
        "Grey indicates a configuration file edited offline: no amplifier is connected, and every "
        "change goes to the file when it is saved.");
    QLineEdit* indicator = Indicator(f);
    QVERIFY(indicator->isEnabled());

    const QPoint centre = indicator->rect().center();
    QEnterEvent enter(centre, indicator->mapTo(&f.Window(), centre),
                      indicator->mapToGlobal(centre));
    QCoreApplication::sendEvent(indicator, &enter);

    QCOMPARE(f.Window().Label(ctl::HelpLine)->text(), grey);
    QCOMPARE(indicator->accessibleDescription(), grey);
}

}  // namespace zell::test

QTEST_MAIN(zell::test::OfflineWindow)
#include "tst_offline_window.moc"
