// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/ProgressDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace zell {
namespace {

constexpr int SHOW_WAIT_LIMIT_MS = 500;
constexpr int DIALOG_WIDTH_CHARACTERS = 64;  // at least; a longer note widens it
constexpr int DIALOG_MARGIN_CHARACTERS = 2;

bool IsOnScreen(const QWidget& widget) {
    return widget.windowHandle() != nullptr && widget.windowHandle()->isExposed();
}

}  // namespace

ProgressDialog::ProgressDialog(QWidget* owner, const QString& text)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      text_(new QLabel(text, this)),
      bar_(new QProgressBar(this)) {
    setWindowTitle(MessageBoxTitle());
    setWindowModality(Qt::ApplicationModal);
    text_->setTextFormat(Qt::PlainText);
    // Only the value changes from here on, never the size: the layout is settled before the
    // dialog is shown, since no layout pass runs while the operation holds the event loop.
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setFormat(QString());
    const int character = fontMetrics().averageCharWidth();
    auto* layout = new QVBoxLayout(this);
    const int margin = character * DIALOG_MARGIN_CHARACTERS;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    adjustSize();
    setFixedSize(std::max(width(), character * DIALOG_WIDTH_CHARACTERS), height());
}

// Showing a window needs the window system's answer (its expose event), and only the event loop
// delivers that, so the loop runs here, holding back user input only. Excluding socket notifiers
// would not keep device events out (the glib event dispatcher runs them regardless), so device
// arrival and removal may be handled here, as in any dialog that opens: the caller takes the
// amplifier's session only after this returns. From then on the dialog is painted directly
// (SetProgress), which runs no event loop at all, so nothing can drop the session midway.
void ProgressDialog::ShowNow() {
    show();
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
    bar_->setFormat(QStringLiteral("%1 of %2 records").arg(done).arg(total));
    // Painted now: the event loop that would paint it later does not run until the operation
    // is over.
    repaint();
}

QString ProgressDialog::Text() const {
    return text_->text();
}

QString ProgressDialog::ProgressText() const {
    return bar_->text();
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void ProgressDialog::reject() {
    // Escape does not end an operation that must run to its end.
}

}  // namespace zell
