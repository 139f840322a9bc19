// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/TextRoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "ui/controls/UpDownSpinner.h"

namespace zell {
namespace {

// The room a text's frame and indent take inside a label.
int LabelChrome(const QLabel& label) {
    return label.width() - label.contentsRect().width() + std::max(0, label.indent());
}

// Controls drawn at one size whatever room they get: a cut through one moves it whole.
bool HasFixedWidth(const QWidget* control) {
    if (qobject_cast<const UpDownSpinner*>(control) != nullptr) {
        return true;
    }
    const auto* label = qobject_cast<const QLabel*>(control);
    return label != nullptr && !label->pixmap().isNull();
}

QRect WidenedInPlace(const QRect& box, int extra, TextSide side) {
    switch (side) {
        case TextSide::Left:
            return box.adjusted(0, 0, extra, 0);
        case TextSide::Right:
            return box.adjusted(-extra, 0, 0, 0);
        case TextSide::Centre:
            return box.adjusted(-(extra / 2), 0, extra - extra / 2, 0);
    }
    return box;
}

// Whether `box` takes only room no other control has: it stays inside what held the control
// before (its group box, the window) and covers nothing it did not cover before.
bool IsFreeRoom(const QWidget* control, const QRect& box, const QList<QWidget*>& controls,
                int windowWidth) {
    if (box.left() < 0 || box.right() >= windowWidth) {
        return false;
    }
    const QRect before = control->geometry();
    return std::none_of(controls.begin(), controls.end(), [&](const QWidget* other) {
        if (other == control) {
            return false;
        }
        const QRect area = other->geometry();
        if (area.contains(before)) {
            return !area.contains(box);
        }
        return !area.intersects(before) && area.intersects(box);
    });
}

// The cut moves off a control of fixed width that it would split, to just right of it.
int CutAvoidingFixedWidths(int cut, const QWidget* control, const QList<QWidget*>& controls) {
    for (const QWidget* other : controls) {
        const QRect area = other->geometry();
        if (other != control && HasFixedWidth(other) && area.left() < cut && area.right() >= cut) {
            cut = area.right() + 1;
        }
    }
    return cut;
}

// Opens the layout at x = cut by `extra` pixels.
void OpenUp(int cut, int extra, const QList<QWidget*>& controls) {
    for (QWidget* other : controls) {
        const QRect area = other->geometry();
        if (area.left() >= cut) {
            other->setGeometry(area.translated(extra, 0));
        } else if (area.right() >= cut) {
            other->setGeometry(area.adjusted(0, 0, extra, 0));
        }
    }
}

// A list shows its choices one at a time in its field, a pixel in from each side; the widest
// choice sets the width.
std::optional<int> ListWidthNeeded(const QComboBox& list) {
    if (list.count() == 0) {
        return std::nullopt;
    }
    int widest = 0;
    for (int i = 0; i < list.count(); ++i) {
        widest = std::max(widest, list.fontMetrics().horizontalAdvance(list.itemText(i)));
    }
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.frame = list.hasFrame();
    const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, &list);
    return widest + 2 + list.width() - field.width();
}

}  // namespace

std::optional<int> TextWidthNeeded(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty()) {
            return std::nullopt;
        }
        return label->fontMetrics().horizontalAdvance(label->text()) + LabelChrome(*label);
    }
    if (qobject_cast<const QCheckBox*>(control) != nullptr ||
        qobject_cast<const QRadioButton*>(control) != nullptr) {
        const auto* button = static_cast<const QAbstractButton*>(control);
        return button->text().isEmpty() ? std::nullopt
                                        : std::optional<int>(button->sizeHint().width());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        // A push button draws a bevel and a little air on each side of its text.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        return button->text().isEmpty()
                   ? std::nullopt
                   : std::optional<int>(button->fontMetrics().horizontalAdvance(button->text()) +
                                        margin);
    }
    if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        return ListWidthNeeded(*list);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        // The caption sits in the frame's top edge, indented from its corner.
        const int margin = 2 * group->fontMetrics().averageCharWidth();
        return group->title().isEmpty()
                   ? std::nullopt
                   : std::optional<int>(group->fontMetrics().horizontalAdvance(group->title()) +
                                        margin);
    }
    return std::nullopt;
}

int MakeRoomForText(QWidget* control, TextSide side, const QList<QWidget*>& controls,
                    int windowWidth) {
    const std::optional<int> needed = TextWidthNeeded(control);
    const QRect box = control->geometry();
    if (!needed || *needed <= box.width()) {
        return 0;
    }
    const int extra = *needed - box.width();
    if (const QRect widened = WidenedInPlace(box, extra, side);
        IsFreeRoom(control, widened, controls, windowWidth)) {
        control->setGeometry(widened);
        return 0;
    }
    switch (side) {
        case TextSide::Left:
            OpenUp(CutAvoidingFixedWidths(box.right() + 1, control, controls), extra, controls);
            control->setGeometry(box.adjusted(0, 0, extra, 0));
            break;
        case TextSide::Right:
            // The control moves right with its column and takes the band before it.
            OpenUp(CutAvoidingFixedWidths(box.left(), control, controls), extra, controls);
            control->setGeometry(box.adjusted(0, 0, extra, 0));
            break;
        case TextSide::Centre:
            OpenUp(CutAvoidingFixedWidths(box.center().x(), control, controls), extra, controls);
            break;
    }
    return extra;
}

}  // namespace zell
