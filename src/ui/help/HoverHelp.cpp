// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/HoverHelp.h"

#include <QCursor>
#include <QEnterEvent>
#include <QWidget>

#include "ui/controls/TemplateDialog.h"
#include "ui/help/HoverHelpTexts.h"

namespace zell {

// Filters the events of the dialog and the widgets in it, and turns pointer moves and focus
// changes into a help sentence. Enter and leave events give a global position, which is resolved
// to a control with an id; a focus event starts from the widget itself. Both paths end in
// ShowHoverHelp, which hands the text to the callback. Widgets created after construction are not
// watched.
HoverHelp::HoverHelp(TemplateDialog& dialog, bool factoryMode, ShowText showHelpText,
                     IsOffline offline)
    : QObject(&dialog),
      dialog_(dialog),
      factoryMode_(factoryMode),
      showHelpText_(std::move(showHelpText)),
      offline_(std::move(offline)) {
    dialog_.installEventFilter(this);
    for (QWidget* widget : dialog_.findChildren<QWidget*>()) {
        if (!widget->isWindow()) {
            widget->installEventFilter(this);
        }
    }
}

void HoverHelp::ShowHoverHelp(const QWidget* control) {
    // A disabled or hidden control is not under the pointer as far as help goes.
    const bool counts = control != nullptr && control->isEnabled() && control->isVisible();
    const std::optional<int> id = counts ? dialog_.IdOf(control) : std::nullopt;
    const bool offline = offline_ && offline_();
    // Without an id the empty text is sent, which clears what the last control showed.
    showHelpText_(id ? HoverHelpText(dialog_.TemplateId(), *id, factoryMode_, offline) : QString());
}

const QWidget* HoverHelp::ControlAt(QPoint globalPos) const {
    return ControlOf(dialog_.childAt(dialog_.mapFromGlobal(globalPos)));
}

const QWidget* HoverHelp::ControlOf(const QWidget* widget) const {
    // Parts of a control (an address field's octets, a list's button) stand for the control.
    while (widget != nullptr && widget != &dialog_ && !dialog_.IdOf(widget)) {
        widget = widget->parentWidget();
    }
    // Reaching the dialog itself means no ancestor had an id, so the result is null, as it is for
    // a null widget.
    return widget == &dialog_ ? nullptr : widget;
}

bool HoverHelp::eventFilter(QObject* watched, QEvent* event) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr || widget->window() != &dialog_) {
        return false;
    }
    QPoint globalPos;
    switch (event->type()) {
        case QEvent::FocusIn:
            // Focus on a widget that belongs to no control leaves the current text in place.
            if (const QWidget* control = ControlOf(widget)) {
                ShowHoverHelp(control);
            }
            return false;
        case QEvent::Enter:
            globalPos = static_cast<const QEnterEvent*>(event)->globalPosition().toPoint();
            break;
        case QEvent::Leave:
            if (widget == &dialog_) {
                return false;  // the pointer left the window: the line keeps its text
            }
            // A leave event carries no position, so the cursor is asked where it is now.
            globalPos = QCursor::pos();
            break;
        default:
            return false;
    }
    // A child at the window's edge can be left straight to the outside; the text then stays, as
    // when the dialog itself is left.
    if (!dialog_.rect().contains(dialog_.mapFromGlobal(globalPos))) {
        return false;
    }
    ShowHoverHelp(ControlAt(globalPos));
    return false;
}

}  // namespace zell
