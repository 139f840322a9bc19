// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's own prompter for the file actions: the progress dialog of a load, and the save
// dialog's question before a file is replaced.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>

#include <unistd.h>

#include "FileTestSupport.h"
#include "ui/controls/QtPrompter.h"
#include "ui/files/ProgressDialog.h"

namespace zell::test {

class FilesProgressDialog : public QObject {
    Q_OBJECT

private slots:
    void showsRecordsDoneOfTotal_data();
    void showsRecordsDoneOfTotal();
    void cannotBeClosedByTheUser();
    void handlesNoEventWhileTheOperationRuns();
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

// A pipe with a byte waiting in it: what a device event looks like to the event loop.
class PendingDeviceEvent {
public:
    PendingDeviceEvent() {
        if (::pipe(fds_) == 0) {
            (void)::write(fds_[1], "x", 1);
        }
        notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
            char byte = 0;
            (void)::read(fds_[0], &byte, 1);
            ++handled;
        });
    }
    ~PendingDeviceEvent() {
        notifier_.reset();
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    PendingDeviceEvent(const PendingDeviceEvent&) = delete;
    PendingDeviceEvent& operator=(const PendingDeviceEvent&) = delete;

    int handled = 0;

private:
    int fds_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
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
        prompter.ShowProgress(&owner, QStringLiteral("Loading."));
    ProgressDialog* dialog = Shown(display);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->windowHandle()->isExposed());  // on screen before anything is sent
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->Text(), QStringLiteral("Loading."));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("ZellConfig"));
    display->SetProgress(done, total);
    QCOMPARE(dialog->ProgressText(), text);
}

void FilesProgressDialog::cannotBeClosedByTheUser() {
    QWidget owner;
    owner.show();
    QtPrompter prompter;
    std::unique_ptr<ProgressDisplay> display =
        prompter.ShowProgress(&owner, QStringLiteral("Loading."));
    QPointer<ProgressDialog> dialog = Shown(display);
    QVERIFY(dialog->findChildren<QAbstractButton*>().isEmpty());  // no Cancel
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    dialog->close();
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    display.reset();  // only the operation ends it
    QVERIFY(dialog.isNull());
}

void FilesProgressDialog::handlesNoEventWhileTheOperationRuns() {
    QWidget owner;
    owner.show();
    QtPrompter prompter;
    std::optional<PendingDeviceEvent> device;
    bool postedRan = false;
    {
        std::unique_ptr<ProgressDisplay> display =
            prompter.ShowProgress(&owner, QStringLiteral("Loading."));
        // The operation has begun: a device event and a posted call are waiting.
        device.emplace();
        QTimer::singleShot(0, &owner, [&postedRan] { postedRan = true; });
        for (int done = 0; done <= 3; ++done) {
            display->SetProgress(done, 3);
            prompter.Pause(std::chrono::milliseconds(1));
        }
        QCOMPARE(device->handled, 0);
        QVERIFY(!postedRan);
    }
    QTRY_COMPARE(device->handled, 1);  // once the operation is over
    QVERIFY(postedRan);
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
