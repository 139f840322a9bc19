// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <chrono>

namespace zell {

// A message for whoever follows the window with a screen reader, spoken without moving the
// focus: an invisible notification of the window that appears with the message as its name.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* window);

    // Says `message` once `delay` has passed (a later message replaces one not yet said).
    void Say(const QString& message, std::chrono::milliseconds delay = {});
    QString Message() const { return accessibleName(); }

private:
    void Show();

    int pending_ = 0;  // messages whose delay is still running
};

// Says `message` through `window`'s announcement, made on first use. A change that touches many
// controls sends a burst of events of its own, in which a screen reader drops a notification:
// say the message before the burst, or after it with a `delay` that lets the reader catch up.
void Announce(QWidget& window, const QString& message, std::chrono::milliseconds delay = {});

// What the window says when an amplifier is connected (`model` and `firmware` as the window shows
// them) and when it goes.
QString ConnectedMessage(const QString& model, const QString& firmware);
QString DisconnectedMessage();

}  // namespace zell
