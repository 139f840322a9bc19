// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/AccessibleLineEdit.h"

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QLineEdit>
#include <algorithm>

#include "ui/access/TextSegments.h"
#include "ui/controls/UpDownSpinner.h"

namespace zell {
namespace {

// The up-down spinner whose buddy `edit` is, or null.
UpDownSpinner* SpinnerOf(const QLineEdit& edit) {
    // Only a spinner that shares the edit's parent can be found, because the search covers the
    // parent's direct children. An edit without a parent therefore has none, and if several
    // spinners name the same buddy the first one found wins.
    if (edit.parentWidget() == nullptr) {
        return nullptr;
    }
    for (auto* spinner :
         edit.parentWidget()->findChildren<UpDownSpinner*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (spinner->Buddy() == &edit) {
            return spinner;
        }
    }
    return nullptr;
}

// Goes through the spinner's own accessible interface, so numbers, steps and changes asked of the
// edit follow the same code as those asked of the spinner. Qt's accessibility cache owns the
// interface: don't delete it. Null without a spinner, which callers must check.
QAccessibleValueInterface* SpinnerValue(const QLineEdit& edit) {
    UpDownSpinner* spinner = SpinnerOf(edit);
    QAccessibleInterface* access =
        spinner != nullptr ? QAccessible::queryAccessibleInterface(spinner) : nullptr;
    return access != nullptr ? access->valueInterface() : nullptr;
}

// One class serves both the plain edit and the edit of a spinner. It keeps no copy of text,
// selection or value: each request reads the widget, and the spinner is looked up afresh each
// time, so no pointer to it can go stale.
class AccessibleLineEdit final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface,
                                 public QAccessibleValueInterface {
public:
    // The texts of the text interface stay reachable beside the accessible texts.
    using QAccessibleTextInterface::text;
    // The role is settled once, here, while the value interface is looked up on each request. The
    // buddy must thus be set before the interface is first created, or a spinner's edit keeps the
    // role of a plain edit.
    explicit AccessibleLineEdit(QLineEdit* edit)
        : QAccessibleWidget(edit, SpinnerOf(*edit) != nullptr ? QAccessible::SpinBox
                                                              : QAccessible::EditableText) {}

    // The result is a void pointer, so each case must cast to the exact base first: with several
    // bases they lie at different addresses, and a bare `this` would be read as the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
            case QAccessible::TextInterface:
                return static_cast<QAccessibleTextInterface*>(this);
            case QAccessible::EditableTextInterface:
                return static_cast<QAccessibleEditableTextInterface*>(this);
            case QAccessible::ValueInterface:
                // A plain edit answers null, which tells the caller that it has no value.
                // ReportShownValue() relies on this to tell the two kinds of edit apart.
                return SpinnerValue(*Edit()) != nullptr
                           ? static_cast<QAccessibleValueInterface*>(this)
                           : nullptr;
            default:
                return QAccessibleWidget::interface_cast(type);
        }
    }

    // Value: the spinner's, which the edit shows.
    QVariant currentValue() const override {
        return FromSpinner(&QAccessibleValueInterface::currentValue);
    }
    QVariant maximumValue() const override {
        return FromSpinner(&QAccessibleValueInterface::maximumValue);
    }
    QVariant minimumValue() const override {
        return FromSpinner(&QAccessibleValueInterface::minimumValue);
    }
    QVariant minimumStepSize() const override {
        return FromSpinner(&QAccessibleValueInterface::minimumStepSize);
    }
    // Passed on to the spinner, not written into the edit, so that the spinner's own checks apply.
    // Does nothing for a plain edit.
    void setCurrentValue(const QVariant& value) override {
        if (QAccessibleValueInterface* spinner = SpinnerValue(*Edit())) {
            spinner->setCurrentValue(value);
        }
    }

    // The value as text is what the edit shows, even while the user is typing and the spinner
    // still holds another number.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Edit()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        return state;
    }

    // Text
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = *startOffset + Edit()->selectionLength();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    // A line edit holds a single selection, so adding one replaces whatever was selected.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Edit()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) {
            return;
        }
        // The interface gives two offsets, QLineEdit a start and a length. In "2675" the offsets 1
        // and 9 become 1 and 4, so the length is 3 and "675" is selected. Equal offsets select
        // nothing and place the caret there, which insertText() needs.
        const int start = Clamped(startOffset);
        Edit()->setSelection(start, Clamped(endOffset) - start);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(Clamped(position)); }
    QString text(int startOffset, int endOffset) const override {
        const QString shown = Edit()->text();
        // A negative end means "to the end of the text", as the accessibility buses ask for it.
        const int end = endOffset < 0 ? characterCount() : Clamped(endOffset);
        // Limited by `end`, not by the text's length, so the length passed to mid() can't be
        // negative, which mid() would take as "all the rest". In "12.5", offsets 2 and -1 give
        // ".5", while 3 and 1 give an empty text.
        const int start = std::clamp(startOffset, 0, end);
        return shown.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        return TextBefore(Edit()->text(), offset, boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return TextAt(Edit()->text(), offset, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        return TextAfter(Edit()->text(), offset, boundaryType, startOffset, endOffset);
    }
    QRect characterRect(int offset) const override {
        // The caret's place before and after the character, in screen coordinates.
        const QFontMetrics metrics = Edit()->fontMetrics();
        const QString shown = Edit()->text();
        const int at = Clamped(offset);
        const QRect contents = Edit()->contentsRect();
        const int left = contents.x() + metrics.horizontalAdvance(shown.left(at));
        // The offset just after the last character is valid too, as the caret can stand there; it
        // gets a rectangle of width 0 instead of a read past the end.
        const int width = at < shown.size() ? metrics.horizontalAdvance(shown.at(at)) : 0;
        return {Edit()->mapToGlobal(QPoint(left, contents.y())), QSize(width, metrics.height())};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    // Moving the caret is enough, as the edit scrolls to keep it in view. It also drops the
    // selection.
    void scrollToSubstring(int startIndex, int /*endIndex*/) override {
        setCursorPosition(startIndex);
    }
    // The edit has no text attributes: one empty run over the whole text.
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Editable text: typed, so the edit treats it as the user's change.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    // An empty range at `offset`: nothing is selected, so nothing is replaced.
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        // QLineEdit::insert() changes the text even of a read-only edit when called from code, so
        // the refusal has to be made here. Deleting and inserting come through here as well.
        if (Edit()->isReadOnly() || !Edit()->isEnabled()) {
            return;
        }
        // insert() replaces the selected text, so the range must be selected first. An empty
        // `text` then just deletes it.
        setSelection(0, startOffset, endOffset);
        Edit()->insert(text);
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // `read` names the getter to call on the spinner's interface. Without a spinner the result is
    // an invalid QVariant, not 0, which could be taken for a real value.
    QVariant FromSpinner(QVariant (QAccessibleValueInterface::*read)() const) const {
        const QAccessibleValueInterface* spinner = SpinnerValue(*Edit());
        return spinner != nullptr ? (spinner->*read)() : QVariant();
    }
    // The upper limit is the length itself, not the last character: it is the caret's place after
    // the text.
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

}  // namespace

QAccessibleInterface* CreateAccessibleLineEdit(QLineEdit* edit) {
    return new AccessibleLineEdit(edit);
}

// Call it once both the edit's text and the spinner have changed: the selection covers the text
// present now, and the reported number is read from the spinner. An edit without the focus is left
// alone, selection included.
void ReportShownValue(QLineEdit& edit) {
    if (!edit.hasFocus()) {
        return;
    }
    edit.selectAll();
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&edit);
    // A plain edit has no value interface and is done after selectAll().
    if (access != nullptr && access->valueInterface() != nullptr) {
        // A spin box's text changes are not read out; its value change is.
        QAccessibleValueChangeEvent changed(&edit, access->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&changed);
    }
}

}  // namespace zell
