// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's own prompter for the file actions: the progress dialog of a load with its Cancel,
// and the save dialog's question before a file is replaced.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "FileTestSupport.h"
#include "device/DeviceWatcher.h"
#include "ui/controls/ProgressDialog.h"
#include "ui/controls/QtPrompter.h"
#include "ui/files/HeldDeviceEvents.h"

Q_DECLARE_METATYPE(zell::ProgressMode)

namespace zell::test {

class FilesProgressDialog : public QObject {
    Q_OBJECT

private slots:
    void showsRecordsDoneOfTotal_data();
    void showsRecordsDoneOfTotal();
    void statusShowsInPlaceOfTheCountForAWhile();
    void eachModeTellsWhatItShowsWithoutColourOrSight_data();
    void eachModeTellsWhatItShowsWithoutColourOrSight();
    void cancelAsksTheOperationToStop_data();
    void cancelAsksTheOperationToStop();
    void deviceEventsWaitWhileCancelIsTaken();
    void saveDialogAsksBeforeReplacingAFile_data();
    void saveDialogAsksBeforeReplacingAFile();
};

namespace {

ProgressDialog* Shown(const std::unique_ptr<ProgressDisplay>& display) {
    return dynamic_cast<ProgressDialog*>(display.get());
}

// Answers each modal window as it comes up, until `answer` says it is done.
void AnswerModalWindows(std::function<bool(QWidget*)> answer) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && answer(modal)) {
            timer->deleteLater();
            timer->stop();
        }
    });
    timer->start(5);
}

// A simulated amplifier appearing in the simulator folder, as a running zell-ampsim makes it:
// a Unix socket bound to a name there.
class SocketInFolder {
public:
    explicit SocketInFolder(const QString& path) : fd_(::socket(AF_UNIX, SOCK_SEQPACKET, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(),
                    std::min<std::size_t>(name.size(), sizeof address.sun_path - 1));
        bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~SocketInFolder() { ::close(fd_); }
    SocketInFolder(const SocketInFolder&) = delete;
    SocketInFolder& operator=(const SocketInFolder&) = delete;

    bool Bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

}  // namespace

void FilesProgressDialog::showsRecordsDoneOfTotal_data() {
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("before the first record") << 0 << 53 << "0 of 53 records";
    QTest::newRow("midway") << 17 << 78 << "17 of 78 records";
    QTest::newRow("all sent") << 57 << 57 << "57 of 57 records";
    QTest::newRow("empty file") << 0 << 0 << "0 of 0 records";
}

void FilesProgressDialog::showsRecordsDoneOfTotal() {
    QFETCH(int, done);
    QFETCH(int, total);
    QFETCH(QString, text);
    QWidget owner;
    owner.show();
    QtPrompter prompter;
    const std::unique_ptr<ProgressDisplay> display =
        prompter.ShowProgress(&owner, QStringLiteral("Loading."), ProgressMode::Steps);
    ProgressDialog* dialog = Shown(display);
    if (dialog == nullptr) {
        QFAIL("the prompter shows no progress dialog");
    }
    QVERIFY(dialog->windowHandle()->isExposed());  // on screen before anything is sent
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->Text(), QStringLiteral("Loading."));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("ZellConfig"));
    display->SetProgress(done, total);
    QCOMPARE(dialog->ProgressText(), text);
}

void FilesProgressDialog::eachModeTellsWhatItShowsWithoutColourOrSight_data() {
    QTest::addColumn<ProgressMode>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("barName");
    QTest::addColumn<bool>("barCounts");
    QTest::addColumn<Qt::WindowModality>("modality");
    QTest::newRow("records of a load") << ProgressMode::Steps << "Sending the configuration"
                                       << "Records sent" << true << Qt::ApplicationModal;
    QTest::newRow("wait for a busy amplifier")
        << ProgressMode::Waiting << "Amplifier in use"
        << "Waiting for the amplifier" << false << Qt::WindowModal;
}

// Whatever the dialog shows, a screen reader names it, its bar and what its Cancel does, and
// reads the note as the dialog's description; the focus starts on Cancel.
void FilesProgressDialog::eachModeTellsWhatItShowsWithoutColourOrSight() {
    QFETCH(ProgressMode, mode);
    QFETCH(QString, name);
    QFETCH(QString, barName);
    QFETCH(bool, barCounts);
    QFETCH(Qt::WindowModality, modality);
    QWidget owner;
    owner.show();
    QtPrompter prompter;
    const std::unique_ptr<ProgressDisplay> display =
        prompter.ShowProgress(&owner, QStringLiteral("A note."), mode);
    ProgressDialog* dialog = Shown(display);
    if (dialog == nullptr) {
        QFAIL("the prompter shows no progress dialog");
    }
    QCOMPARE(dialog->windowModality(), modality);
    QCOMPARE(dialog->accessibleName(), name);
    QCOMPARE(dialog->accessibleDescription(), QStringLiteral("A note."));
    auto* bar = dialog->findChild<QProgressBar*>();
    QCOMPARE(bar->accessibleName(), barName);
    QCOMPARE(bar->maximum() > 0, barCounts);  // a wait has no end to count towards
    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(!cancel->accessibleDescription().isEmpty());
    QCOMPARE(QApplication::focusWidget(), cancel);
}

// A status (why the load stands still) takes the count's place in the bar, without resizing the
// dialog, and the count is back once it goes.
void FilesProgressDialog::statusShowsInPlaceOfTheCountForAWhile() {
    QWidget owner;
    owner.show();
    QtPrompter prompter;
    const std::unique_ptr<ProgressDisplay> display =
        prompter.ShowProgress(&owner, QStringLiteral("Loading."), ProgressMode::Steps);
    ProgressDialog* dialog = Shown(display);
    if (dialog == nullptr) {
        QFAIL("the prompter shows no progress dialog");
    }
    display->SetProgress(2, 5);
    const QSize size = dialog->size();
    const QString status = QStringLiteral("Waiting: the amplifier is in use by another program");
    display->SetStatus(status);
    QCOMPARE(dialog->ProgressText(), status);
    display->SetProgress(3, 5);
    QCOMPARE(dialog->ProgressText(), status);
    display->SetStatus(QString());
    QCOMPARE(dialog->ProgressText(), QStringLiteral("3 of 5 records"));
    QCOMPARE(dialog->size(), size);
}

void FilesProgressDialog::cancelAsksTheOperationToStop_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("title bar's close button") << "close";
}

// The user's Cancel ends the wait between two records at once, and every later one: the
// operation stops after the record on its way. The dialog stays until the operation ends it.
void FilesProgressDialog::cancelAsksTheOperationToStop() {
    QFETCH(QString, how);
    QWidget owner;
    owner.show();
    QtPrompter prompter;
    std::unique_ptr<ProgressDisplay> display =
        prompter.ShowProgress(&owner, QStringLiteral("Loading."), ProgressMode::Steps);
    QPointer<ProgressDialog> dialog = Shown(display);
    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel != nullptr);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QVERIFY(cancel->hasFocus());
    QVERIFY(display->Wait(std::chrono::milliseconds(1)));  // nothing asked yet

    QTimer::singleShot(20, dialog, [&] {
        if (how == QStringLiteral("button")) {
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else if (how == QStringLiteral("escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            dialog->close();
        }
    });
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!display->Wait(std::chrono::seconds(30)));
    QVERIFY(waited.elapsed() < 30'000);  // the click ended the wait, not its end
    QVERIFY(!display->Wait(std::chrono::seconds(30)));
    QVERIFY(!cancel->isEnabled());
    QVERIFY(dialog->isVisible());
    display.reset();  // only the operation ends it
    QVERIFY(dialog.isNull());
}

// While a load runs, device arrival and removal wait (the replay keeps the session it began
// with), yet the progress dialog takes the user's Cancel: the device watcher's own events are
// held back, not the event loop.
void FilesProgressDialog::deviceEventsWaitWhileCancelIsTaken() {
    QTemporaryDir simulators;
    qputenv("ZELL_SIM_DIR", QFile::encodeName(simulators.path()));
    qputenv("ZELL_DEVICE_BACKEND", "sim");
    DeviceWatcher watcher;
    QVERIFY(watcher.WatchesSimulators());
    QStringList events;
    connect(&watcher, &DeviceWatcher::deviceChanged, this,
            [&events](const DeviceEvent& event) { events << QString::fromStdString(event.path); });
    QWidget owner;
    owner.show();
    QtPrompter prompter;
    std::optional<SocketInFolder> amplifier;
    {
        const HeldDeviceEvents held(&watcher);
        std::unique_ptr<ProgressDisplay> display =
            prompter.ShowProgress(&owner, QStringLiteral("Loading."), ProgressMode::Steps);
        amplifier.emplace(simulators.filePath(QStringLiteral("amp.sock")));
        QVERIFY(amplifier->Bound());
        QTimer::singleShot(200, Shown(display), [&display] {
            QTest::mouseClick(Shown(display)->findChild<QPushButton*>(), Qt::LeftButton);
        });
        QVERIFY(!display->Wait(std::chrono::seconds(30)));
        QVERIFY(events.isEmpty());
    }
    QTRY_COMPARE(events.size(), 1);
    QVERIFY(events[0].endsWith(QStringLiteral("/amp.sock")));
}

void FilesProgressDialog::saveDialogAsksBeforeReplacingAFile_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("replace") << true;
    QTest::newRow("keep") << false;
}

void FilesProgressDialog::saveDialogAsksBeforeReplacingAFile() {
    QFETCH(bool, replace);
    TestFolder folder;
    const QString existing = folder.File(QStringLiteral("amp.ampcfg"));
    WriteBytes(existing, QByteArray("old"));
    QString question;
    int stage = 0;  // 0: choose the file, 1: answer the question, 2: give up
    AnswerModalWindows([&](QWidget* modal) {
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (stage == 0 && fileDialog != nullptr) {
            fileDialog->selectFile(existing);
            QMetaObject::invokeMethod(fileDialog, "accept", Qt::QueuedConnection);
            stage = 1;
        } else if (stage == 1 && box != nullptr) {
            question = box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            stage = 2;
            return replace;
        } else if (stage == 2 && fileDialog != nullptr) {
            fileDialog->reject();  // the file is kept: the user gives up
            return true;
        }
        return false;
    });
    QtPrompter prompter;
    const std::optional<QString> chosen =
        prompter.AskSaveFile(nullptr, {QStringLiteral("Save Amplifier Configuration File"),
                                       QStringLiteral("ampcfg"),
                                       {{QStringLiteral("Amplifier configuration files (*.ampcfg)"),
                                         QStringLiteral("*.ampcfg")}}});
    QVERIFY(question.contains(QStringLiteral("already exists")));
    QCOMPARE(chosen, replace ? std::optional<QString>(existing) : std::nullopt);
}

}  // namespace zell::test

QTEST_MAIN(zell::test::FilesProgressDialog)
#include "tst_files_progress_dialog.moc"
