// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

namespace zell {

// The pieces of a control's text that assistive technology reads by character, word or line: the
// character, word or line at an offset, and the one before or after it. A value's text is one
// line. Every call ends, whatever the offset (Qt's own answer for a word never returns for a text
// that starts with a sign, "-12.0 dB", and so stopped the window). A piece that does not exist
// is an empty text with both offsets -1.
QString TextAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
               int* startOffset, int* endOffset);
QString TextBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                   int* startOffset, int* endOffset);
QString TextAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                  int* startOffset, int* endOffset);

}  // namespace zell
