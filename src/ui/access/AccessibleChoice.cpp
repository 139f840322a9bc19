// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/AccessibleChoice.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QRadioButton>

#include "ui/access/ReadOnlyText.h"
#include "ui/controls/DropDownList.h"

namespace zell {
namespace {

// Describes toggle buttons and drop-down lists to assistive technology through Qt's accessibility
// interfaces. Both classes start from what QAccessibleWidget reports, then add live state, actions
// and text read from the widget at each call, so they keep no copy that could go stale. Actions
// requested from outside are queued to the widget's event loop instead of running inside the call.
// The two factory functions at the end are the way in, as the classes themselves are local to this
// file.
QString WithoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

class AccessibleToggleButton final : public QAccessibleWidget {
public:
    // The role is fixed here by the button's type: a QRadioButton is a radio button, and any other
    // button passed in is announced as a check box.
    explicit AccessibleToggleButton(QAbstractButton* button)
        : QAccessibleWidget(button, qobject_cast<QRadioButton*>(button) != nullptr
                                        ? QAccessible::RadioButton
                                        : QAccessible::CheckBox) {}

    QString text(QAccessible::Text t) const override {
        QString shown = QAccessibleWidget::text(t);
        // The caption stands in only when the base class supplies no name, so an explicitly set
        // accessible name wins.
        if (t == QAccessible::Name && shown.isEmpty()) {
            return WithoutMnemonic(Button()->text());
        }
        return shown;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Button()->isEnabled()) {
            names << toggleAction() << pressAction();
        }
        return names;
    }

    void doAction(const QString& name) override {
        if (name != toggleAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (Button()->isEnabled()) {
            // Queued so that doAction returns before the click's handlers run; a handler that
            // opens a modal dialog would otherwise hold up the assistive client.
            QMetaObject::invokeMethod(Button(), &QAbstractButton::click, Qt::QueuedConnection);
        }
    }

private:
    // The unchecked cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

class AccessibleDropDown final : public QAccessibleWidget, public ReadOnlyText {
public:
    // The value text of the text interface stays reachable beside the accessible texts.
    using ReadOnlyText::text;
    explicit AccessibleDropDown(DropDownList* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            // The cast matters because the result travels as void*: with two base classes the text
            // interface lies at a different address from the QAccessibleWidget part, and the
            // receiver cannot adjust it.
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The entries are in the list's popup view, a window of its own.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(List()->Entries()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Compares the underlying objects rather than interface pointers, and gives -1 for null or
        // a foreign child.
        return child != nullptr && child->object() == List()->Entries() ? 0 : -1;
    }

    // The current entry is reported as the value, leaving the name and the other texts to the base
    // class.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? List()->currentText() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List()->PopupShown();
        // Kept the exact opposite of expanded, so a client never sees both flags set or both
        // clear.
        state.collapsed = !state.expanded;
        state.hasPopup = true;
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (List()->isEnabled()) {
            names << showMenuAction() << pressAction();
        }
        return names;
    }

    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (List()->isEnabled()) {
            // Queued like the toggle's click, so the popup opens from the event loop after this
            // call has returned.
            QMetaObject::invokeMethod(List(), &DropDownList::showPopup, Qt::QueuedConnection);
        }
    }

    // With the focus, the list's text is selected as a whole: the entry shown is one item, and a
    // screen reader speaks a new entry as the selected text it is.
    int selectionCount() const override { return List()->hasFocus() ? 1 : 0; }
    // Without focus, or for an index other than 0, the range is 0 to 0 and so empty, in line with
    // selectionCount. Both pointers must be valid, as they are written in every case.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = selectionIndex == 0 && List()->hasFocus() ? characterCount() : 0;
    }

protected:
    // Supplies the same string that text() gives as the value, so the text interface and the value
    // agree.
    QString ShownText() const override { return List()->currentText(); }

private:
    DropDownList* List() const { return static_cast<DropDownList*>(widget()); }
};

}  // namespace

// Hands over a newly allocated interface that nothing here keeps or deletes. The button must not
// be null, since the methods use it unchecked.
QAccessibleInterface* CreateAccessibleToggleButton(QAbstractButton* button) {
    return new AccessibleToggleButton(button);
}

QAccessibleInterface* CreateAccessibleDropDown(DropDownList* list) {
    return new AccessibleDropDown(list);
}

}  // namespace zell
