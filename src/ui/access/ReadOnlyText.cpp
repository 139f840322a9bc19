// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/ReadOnlyText.h"

#include "ui/access/TextSegments.h"

namespace zell {

// Answers a screen reader's text queries from the string ShownText() returns, fetched again for
// each query, so that offsets refer to the text as it stands at that moment. Selection and
// attributes need no lookup of pieces, while the before, at and after queries hand the text on to
// the functions of TextSegments.
void ReadOnlyText::selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString ReadOnlyText::text(int startOffset, int endOffset) const {
    const QString shown = ShownText();
    // A negative end means "to the end of the text", as the accessibility buses ask for it.
    const qsizetype end =
        endOffset < 0 ? shown.size() : std::min<qsizetype>(endOffset, shown.size());
    // Clamping to the limited end keeps the length from going negative: in an 8 character text,
    // (5, 20) yields the last 3 characters, and (9, 3) yields start 3, end 3 and an empty text.
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, end);
    return shown.mid(start, end - start);
}

QString ReadOnlyText::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString ReadOnlyText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
    return TextBefore(ShownText(), offset, boundaryType, startOffset, endOffset);
}

QString ReadOnlyText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                   int* startOffset, int* endOffset) const {
    return TextAt(ShownText(), offset, boundaryType, startOffset, endOffset);
}

QString ReadOnlyText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    return TextAfter(ShownText(), offset, boundaryType, startOffset, endOffset);
}

}  // namespace zell
