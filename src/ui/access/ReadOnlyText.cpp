// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/ReadOnlyText.h"

namespace zell {

void ReadOnlyText::selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString ReadOnlyText::text(int startOffset, int endOffset) const {
    const QString shown = ShownText();
    // A negative end means "to the end of the text", as the accessibility buses ask for it.
    const qsizetype end =
        endOffset < 0 ? shown.size() : std::min<qsizetype>(endOffset, shown.size());
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, end);
    return shown.mid(start, end - start);
}

QString ReadOnlyText::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace zell
