// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QScrollArea;
class QWidget;

namespace zell {

class TemplateDialog;

// Fits a window onto the screen it opens on. Where its template layout fits, nothing changes.
// Where it does not (a small screen, a large scale), the controls go into a scroll area between
// the menu bar and the `footer` widgets at the window's foot (the help line), which stay in view;
// the window shrinks to the screen's available area, and the control that takes the keyboard
// focus is scrolled into view. Returns the scroll area, or null when the window fits as it is.
QScrollArea* FitToScreen(TemplateDialog& window, const QList<QWidget*>& footer);

}  // namespace zell
