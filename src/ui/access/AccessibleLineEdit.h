// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace zell {

// What assistive technology sees of a value edit or an address octet: an editable text whose
// whole text, caret and selection it can read, and whose one run of attributes spans the whole
// text (a screen reader builds the line it speaks from those runs: an empty run loses the
// characters after it). Text put in by assistive technology is typed, as the keyboard would.
// The edit of an up-down spinner is a spin box with the spinner's value: the arrow and page keys
// pressed in it step the spinner, and the reader speaks the value the edit then shows.
QAccessibleInterface* CreateAccessibleLineEdit(QLineEdit* edit);

// The window has shown a new value in `edit`. While the edit has the focus its whole text stays
// selected, as when the focus came to it (typing replaces the value), and a screen reader is
// told of the new value once: as the spin box's value, or as the edit's new, selected text.
void ReportShownValue(QLineEdit& edit);

}  // namespace zell
