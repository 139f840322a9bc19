// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/TextSegments.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace zell {
namespace {

// Where each piece starts, in order, and the text's end after the last: characters (graphemes),
// words (each with the spaces and signs up to the next word), or the whole text as one line.
std::vector<int> PieceStarts(const QString& text, QAccessible::TextBoundaryType boundary) {
    const int size = static_cast<int>(text.size());
    std::vector<int> starts{0};
    if (boundary == QAccessible::CharBoundary || boundary == QAccessible::WordBoundary) {
        const bool words = boundary == QAccessible::WordBoundary;
        QTextBoundaryFinder finder(
            words ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme, text);
        for (int at = static_cast<int>(finder.toNextBoundary()); at > 0 && at < size;
             at = static_cast<int>(finder.toNextBoundary())) {
            if (!words || finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)) {
                starts.push_back(at);
            }
        }
    }
    if (starts.back() != size) {
        starts.push_back(size);
    }
    return starts;
}

QString Piece(const QString& text, const std::vector<int>& starts, std::ptrdiff_t index,
              int* startOffset, int* endOffset) {
    if (index < 0 || index + 1 >= static_cast<std::ptrdiff_t>(starts.size())) {
        *startOffset = *endOffset = -1;
        return {};
    }
    const auto at = static_cast<std::size_t>(index);
    *startOffset = starts[at];
    *endOffset = starts[at + 1];
    return text.mid(*startOffset, *endOffset - *startOffset);
}

// The index of the piece that holds `offset`; past the end, the last piece (a character there
// does not exist). -1 for an offset outside the text.
std::ptrdiff_t PieceAt(const QString& text, const std::vector<int>& starts, int offset,
                       QAccessible::TextBoundaryType boundary) {
    const int size = static_cast<int>(text.size());
    if (offset == -1) {
        offset = size;  // the end, as the accessibility buses ask for it
    }
    if (offset < 0 || offset > size || size == 0) {
        return -1;
    }
    if (offset == size) {
        return boundary == QAccessible::CharBoundary
                   ? static_cast<std::ptrdiff_t>(starts.size()) - 1
                   : static_cast<std::ptrdiff_t>(starts.size()) - 2;
    }
    const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    return std::distance(starts.begin(), after) - 1;
}

}  // namespace

QString TextAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
               int* startOffset, int* endOffset) {
    const std::vector<int> starts = PieceStarts(text, boundary);
    return Piece(text, starts, PieceAt(text, starts, offset, boundary), startOffset, endOffset);
}

QString TextBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                   int* startOffset, int* endOffset) {
    const std::vector<int> starts = PieceStarts(text, boundary);
    const std::ptrdiff_t at = PieceAt(text, starts, offset, boundary);
    return Piece(text, starts, at < 0 ? -1 : at - 1, startOffset, endOffset);
}

QString TextAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                  int* startOffset, int* endOffset) {
    const std::vector<int> starts = PieceStarts(text, boundary);
    const std::ptrdiff_t at = PieceAt(text, starts, offset, boundary);
    return Piece(text, starts, at < 0 ? -1 : at + 1, startOffset, endOffset);
}

}  // namespace zell
