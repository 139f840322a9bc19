// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/ProgressDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace zell {
namespace {

constexpr int SHOW_WAIT_LIMIT_MS = 500;
constexpr int DIALOG_MARGIN_CHARACTERS = 2;

// What sets the two modes apart. A load holds the whole tool until it ends; a wait for a busy
// amplifier holds only the window it began in, whose device I/O may still need the event loop.
struct ModeLook {
    ProgressMode mode;
    int widthCharacters;  // at least; a longer note widens the dialog
    Qt::WindowModality modality;
    QEventLoop::ProcessEventsFlags waitEvents;
    const char* name;
    const char* barName;
    const char* cancelDescription;
};

const ModeLook MODE_LOOKS[] = {
    {ProgressMode::Steps, 64, Qt::ApplicationModal, QEventLoop::ExcludeSocketNotifiers,
     QT_TRANSLATE_NOOP("zell::ProgressDialog", "Sending the configuration"),
     QT_TRANSLATE_NOOP("zell::ProgressDialog", "Records sent"),
     QT_TRANSLATE_NOOP("zell::ProgressDialog",
                       "Stops after the record on its way; the records sent stay.")},
    {ProgressMode::Waiting, 48, Qt::WindowModal, QEventLoop::AllEvents,
     QT_TRANSLATE_NOOP("zell::ProgressDialog", "Amplifier in use"),
     QT_TRANSLATE_NOOP("zell::ProgressDialog", "Waiting for the amplifier"),
     QT_TRANSLATE_NOOP("zell::ProgressDialog", "Stops waiting; the change is not sent.")},
};

const ModeLook& LookOf(ProgressMode mode) {
    return mode == ProgressMode::Steps ? MODE_LOOKS[0] : MODE_LOOKS[1];
}

bool IsOnScreen(const QWidget& widget) {
    return widget.windowHandle() != nullptr && widget.windowHandle()->isExposed();
}

}  // namespace

ProgressDialog::ProgressDialog(QWidget* owner, const QString& text, ProgressMode mode)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      mode_(mode),
      text_(new QLabel(text, this)),
      bar_(new QProgressBar(this)) {
    const ModeLook& look = LookOf(mode);
    setWindowTitle(MessageBoxTitle());
    setWindowModality(look.modality);
    text_->setTextFormat(Qt::PlainText);
    if (mode == ProgressMode::Steps) {
        // Only the value changes from here on, never the size: the layout is settled before
        // the dialog is shown.
        bar_->setRange(0, 1);
        bar_->setValue(0);
        bar_->setFormat(QString());
    } else {
        // No end is known: the bar only moves, to show that the tool is alive.
        bar_->setRange(0, 0);
        bar_->setTextVisible(false);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    connect(cancel_, &QPushButton::clicked, this, &ProgressDialog::Cancel);
    setAccessibleName(tr(look.name));
    setAccessibleDescription(text);
    bar_->setAccessibleName(tr(look.barName));
    cancel_->setAccessibleDescription(tr(look.cancelDescription));
    const int character = fontMetrics().averageCharWidth();
    auto* layout = new QVBoxLayout(this);
    const int margin = character * DIALOG_MARGIN_CHARACTERS;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    layout->addWidget(buttons);
    adjustSize();
    setFixedSize(std::max(width(), character * look.widthCharacters), height());
}

ProgressDialog::~ProgressDialog() {
    if (busyCursor_ && QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    }
}

// Showing a window needs the window system's answer (its expose event), and only the event loop
// delivers that, so the loop runs here, holding back user input until the dialog is there.
void ProgressDialog::ShowNow() {
    show();
    if (mode_ == ProgressMode::Waiting) {
        // It comes up in the middle of the user's work: Enter gives the wait up as Cancel does.
        activateWindow();
        cancel_->setDefault(true);
        cancel_->setFocus(Qt::ActiveWindowFocusReason);
    } else {
        cancel_->setFocus();
    }
    // The operation goes on, but the Cancel button takes a click: the arrow stays beside the
    // hourglass.
    if (const QCursor* cursor = QGuiApplication::overrideCursor();
        cursor != nullptr && cursor->shape() == Qt::WaitCursor) {
        QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
        busyCursor_ = true;
    }
    QElapsedTimer waited;
    waited.start();
    while (!IsOnScreen(*this) && waited.elapsed() < SHOW_WAIT_LIMIT_MS) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!IsOnScreen(*this)) {
            QThread::msleep(2);
        }
    }
    repaint();
}

void ProgressDialog::SetProgress(int done, int total) {
    const int maximum = std::max(total, 1);
    bar_->setRange(0, maximum);
    bar_->setValue(std::clamp(done, 0, maximum));
    progressText_ = tr("%1 of %2 records").arg(done).arg(total);
    if (!statusShown_) {
        bar_->setFormat(progressText_);
    }
    // Painted now, not when the event loop next runs.
    repaint();
}

// The event loop runs for the pause between two records (or two tries of the amplifier's lock),
// so that the dialog is painted and takes its Cancel. The rest of the tool takes no input
// meanwhile (the dialog is modal), and the caller holds device events back.
bool ProgressDialog::Wait(std::chrono::milliseconds duration) {
    if (cancelled_) {
        return false;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(duration);
    waiting_ = &loop;
    loop.exec(LookOf(mode_).waitEvents);
    waiting_ = nullptr;
    return !cancelled_;
}

// In the bar, whose size is settled: the dialog keeps its layout.
void ProgressDialog::SetStatus(const QString& status) {
    statusShown_ = !status.isEmpty();
    bar_->setFormat(statusShown_ ? status : progressText_);
    bar_->setAccessibleDescription(status);
    repaint();
}

QString ProgressDialog::Text() const {
    return text_->text();
}

QString ProgressDialog::ProgressText() const {
    return bar_->text();
}

void ProgressDialog::Cancel() {
    if (cancelled_) {
        return;
    }
    cancelled_ = true;
    cancel_->setEnabled(false);
    if (waiting_ != nullptr) {
        waiting_->quit();
    }
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
    event->ignore();  // the operation ends the dialog once it has stopped
    Cancel();
}

void ProgressDialog::reject() {
    Cancel();  // Escape
}

}  // namespace zell
