// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

namespace zell {

class TemplateDialog;

// The help line's source for one window: whenever the pointer enters or leaves one of the
// window's widgets, the control now under the pointer is looked up and its sentence shown; and
// whenever a control gains the keyboard focus, its sentence is shown too, so the line explains
// what the keyboard is on as well as what the mouse is over.
// The control is found from the pointer's position rather than from the widget that received
// the event, because a disabled widget gets no pointer events of its own; over a disabled or
// hidden control the line is empty, as over a label, a group box or the background.
class HoverHelp : public QObject {
    Q_OBJECT
public:
    using ShowText = std::function<void(const QString&)>;
    using IsOffline = std::function<bool()>;

    // Watches `dialog` and every widget inside it; owned by `dialog`. The window whose help line
    // it writes (the main window, for itself and for its secondary dialogs) hands over how:
    // `showHelpText` sets the line, and `offline` says, when a sentence is chosen, whether the
    // main window edits a file offline (none: it never does).
    HoverHelp(TemplateDialog& dialog, bool factoryMode, ShowText showHelpText,
              IsOffline offline = {});

    // Shows the sentence of `control` (a template control of the dialog, or null for the
    // background); the text is set every time, also when it has not changed.
    void ShowHoverHelp(const QWidget* control);

    // The template control under the global position, or null over the background, a label
    // without id, or anything outside the dialog.
    const QWidget* ControlAt(QPoint globalPos) const;

    // The template control `widget` is or belongs to (an address field's octet, a list's
    // button), or null.
    const QWidget* ControlOf(const QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TemplateDialog& dialog_;
    bool factoryMode_;
    ShowText showHelpText_;
    IsOffline offline_;
};

}  // namespace zell
