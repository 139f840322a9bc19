// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/Announcement.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace zell {

Announcement::Announcement(QWidget* window) : QWidget(window) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    hide();
}

void Announcement::Say(const QString& message, std::chrono::milliseconds delay) {
    hide();
    setAccessibleName(message);
    if (delay.count() <= 0) {
        Show();
        return;
    }
    ++pending_;
    QTimer::singleShot(delay, this, [this] {
        if (--pending_ == 0) {
            Show();
        }
    });
}

void Announcement::Show() {
    // A screen reader speaks a notification as it appears: shown again, it speaks again, also
    // the same message (a second connection of the same amplifier).
    hide();
    if (parentWidget() != nullptr && parentWidget()->isVisible()) {
        show();
    }
}

void Announce(QWidget& window, const QString& message, std::chrono::milliseconds delay) {
    auto* announcement = window.findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly);
    if (announcement == nullptr) {
        announcement = new Announcement(&window);
    }
    announcement->Say(message, delay);
}

QString ConnectedMessage(const QString& model, const QString& firmware) {
    return QCoreApplication::translate("Announcement", "Connected to %1, firmware %2")
        .arg(model, firmware);
}

QString DisconnectedMessage() {
    return QCoreApplication::translate("Announcement", "Amplifier disconnected");
}

}  // namespace zell
