// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "ui/controls/TemplateDialog.h"

namespace zell::test {

// The room a control gives its text, and the width that text takes, in pixels (for a label that
// wraps its text: the height); zero room for a control without a fixed text.
struct TextFit {
    QString text;
    int needed = 0;
    int room = 0;
};

inline int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

inline TextFit FitOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text().isEmpty() || TemplateDialog::IsScaleMark(label)) {
            return {};
        }
        if (label->wordWrap()) {
            // A wrapping label keeps its text whole when the lines it wraps into fit its height.
            const int lines = label->heightForWidth(label->contentsRect().width());
            return {label->text(), lines, label->contentsRect().height()};
        }
        const int indent = label->indent() > 0 ? label->indent() : 0;
        return {label->text(), WidestLine(label->fontMetrics(), label->text()),
                label->contentsRect().width() - indent};
    }
    if (qobject_cast<QCheckBox*>(control) != nullptr ||
        qobject_cast<QRadioButton*>(control) != nullptr) {
        auto* button = static_cast<QAbstractButton*>(control);
        return {button->text(), button->sizeHint().width(), button->width()};
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        // A push button draws a bevel and a little air on each side of its text.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        return {button->text(), button->fontMetrics().horizontalAdvance(button->text()) + margin,
                button->width()};
    }
    if (auto* list = qobject_cast<QComboBox*>(control); list != nullptr && list->count() > 0) {
        // Each choice in the list's field, a pixel in from either side.
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.frame = list->hasFrame();
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        TextFit widest{{}, 0, field.width() - 2};
        for (int i = 0; i < list->count(); ++i) {
            const int needed = list->fontMetrics().horizontalAdvance(list->itemText(i));
            if (needed > widest.needed) {
                widest.text = list->itemText(i);
                widest.needed = needed;
            }
        }
        return widest;
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        // The caption sits in the frame's top edge, indented from its corner.
        const int margin = 2 * group->fontMetrics().averageCharWidth();
        return {group->title(), group->fontMetrics().horizontalAdvance(group->title()) + margin,
                group->width()};
    }
    return {};
}

}  // namespace zell::test
