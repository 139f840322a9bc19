// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowProbe.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include "res/ControlIds.h"
#include "ui/controls/Ipv4AddressField.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/main/CDIDoruviDlg.h"

namespace zell::faults {
namespace {

// Turns the window's state into text lines that tests can compare, and lets them wait for the
// window to react. ControlSnapshot walks the controls and asks Shown for the part that depends on
// the control's type; a type it does not know yields an empty string, so the line still records
// id, enabled and visible. WaitUntil runs the event loop in the calling thread, so device events
// are handled while it waits.
QString Shown(const QWidget* control, int id) {
    // Checked by id before the type tests, because the indicator's state is its background colour,
    // given in the form #rrggbb.
    if (id == ctl::ConnectionIndicator) {
        return control->palette().color(QPalette::Base).name();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        // Both values go in with one call, so a "%2" typed into the field is not taken for a
        // placeholder.
        return QStringLiteral("text '%1'%2")
            .arg(edit->text(), edit->isReadOnly() ? QStringLiteral(" read-only") : QString());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        return QStringLiteral("entry %1").arg(list->currentIndex());
    }
    if (const auto* slider = qobject_cast<const TrackBar*>(control)) {
        return QStringLiteral("position %1").arg(slider->Position());
    }
    if (const auto* spinner = qobject_cast<const UpDownSpinner*>(control)) {
        return QStringLiteral("position %1").arg(spinner->Position());
    }
    if (const auto* address = qobject_cast<const Ipv4AddressField*>(control)) {
        return QStringLiteral("address %1").arg(address->Address());
    }
    return {};
}

}  // namespace

QStringList ControlSnapshot(const CDIDoruviDlg& window) {
    QStringList lines{window.windowTitle()};
    for (const QWidget* control : window.Controls()) {
        const int id = window.IdOf(control).value_or(-1);
        if (id == ctl::OperationLog || id == ctl::HelpLine) {
            continue;
        }
        // Visibility is taken relative to the window, so a control counts as shown even while the
        // window itself is not on screen. What the control shows is inserted last, so percent
        // signs in its text are left alone.
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(id)
                     .arg(control->isEnabled() ? QStringLiteral("enabled")
                                               : QStringLiteral("disabled"))
                     .arg(control->isVisibleTo(&window) ? QStringLiteral("shown")
                                                        : QStringLiteral("hidden"))
                     .arg(Shown(control, id));
    }
    return lines;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    QTimer tick;  // wakes the wait below even when no event comes
    tick.start(20);
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        // The limit is looked at only after the condition has failed, so a condition that already
        // holds succeeds even with a limit of zero.
        if (elapsed.elapsed() > limit.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace zell::faults
