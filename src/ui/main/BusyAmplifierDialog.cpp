// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/BusyAmplifierDialog.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/controls/Prompter.h"

namespace zell {
namespace {

// Shows that the amplifier is busy and lets an action wait in slices while events are still
// handled. After ShowNow, each Wait runs a nested event loop for the given time. The button, the
// close button and Escape all lead to Cancel, which sets a flag that is not cleared again and ends
// the running loop, so that Wait and later ones return false.
constexpr int DIALOG_WIDTH_CHARACTERS = 48;  // at least; a longer note widens it
constexpr int DIALOG_MARGIN_CHARACTERS = 2;

}  // namespace

BusyAmplifierDialog::BusyAmplifierDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setWindowTitle(MessageBoxTitle());
    setWindowModality(Qt::WindowModal);
    auto* note = new QLabel(
        tr("The amplifier is in use by another program.\nWaiting until it is free..."), this);
    note->setTextFormat(Qt::PlainText);
    // No end is known: the bar only moves, to show that the tool is alive.
    auto* bar = new QProgressBar(this);
    // An equal minimum and maximum of 0 puts the bar in Qt's busy mode.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setAccessibleName(tr("Waiting for the amplifier"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    cancel_->setAccessibleDescription(tr("Stops waiting; the change is not sent."));
    connect(cancel_, &QPushButton::clicked, this, &BusyAmplifierDialog::Cancel);
    setAccessibleName(tr("Amplifier in use"));
    setAccessibleDescription(note->text());

    const int character = fontMetrics().averageCharWidth();
    auto* layout = new QVBoxLayout(this);
    const int margin = character * DIALOG_MARGIN_CHARACTERS;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    layout->addWidget(note);
    layout->addWidget(bar);
    layout->addWidget(buttons);
    adjustSize();
    // With characters averaging 7 pixels the width is at least 48 * 7 = 336 pixels.
    setFixedSize(std::max(width(), character * DIALOG_WIDTH_CHARACTERS), height());
}

BusyAmplifierDialog::~BusyAmplifierDialog() {
    // Undone only if ShowNow changed the cursor and an override is still set.
    if (busyCursor_ && QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    }
}

void BusyAmplifierDialog::ShowNow() {
    show();
    activateWindow();
    cancel_->setDefault(true);
    cancel_->setFocus(Qt::ActiveWindowFocusReason);
    // The Cancel button takes a click: the arrow stays beside the hourglass.
    if (const QCursor* cursor = QGuiApplication::overrideCursor();
        cursor != nullptr && cursor->shape() == Qt::WaitCursor) {
        // Replaces the top override cursor instead of pushing one, so whoever set it still
        // restores it with a single call.
        QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
        busyCursor_ = true;
    }
}

bool BusyAmplifierDialog::Wait(std::chrono::milliseconds duration) {
    if (cancelled_) {
        return false;
    }
    QEventLoop loop;
    // The loop is the timer's context: after a cancel 30 ms into a 100 ms wait, the timer goes
    // with the loop and cannot fire later.
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    loop.exec();
    // Cleared before the local loop is destroyed, since Cancel may also run between waits.
    waiting_ = nullptr;
    return !cancelled_;
}

void BusyAmplifierDialog::Cancel() {
    if (cancelled_) {
        return;
    }
    cancelled_ = true;
    cancel_->setEnabled(false);
    if (waiting_ != nullptr) {
        waiting_->quit();
    }
}

void BusyAmplifierDialog::closeEvent(QCloseEvent* event) {
    event->ignore();  // the waiting action closes the dialog once it has given up
    Cancel();
}

void BusyAmplifierDialog::reject() {
    // QDialog's own reject would hide the dialog while the action still waits.
    Cancel();  // Escape
}

}  // namespace zell
