// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "WindowFixture.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/dialogs/SecondaryDialog.h"

namespace zell::test {

// A secondary dialog's controls, acted on as a person would.
class DialogDriver {
public:
    explicit DialogDriver(TemplateDialog& dialog) : d_(dialog) {}

    void ClickButton(int id) {
        QAbstractButton* button = d_.Button(id);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        Settle();
    }
    void ClickSpinner(int id, bool up) {
        UpDownSpinner* spinner = d_.Spinner(id);
        QTest::mouseClick(spinner, Qt::LeftButton, {},
                          QPoint(spinner->width() / 2, up ? 2 : spinner->height() - 3));
        Settle();
    }
    void ChooseListEntry(int id, int index) {
        QComboBox* list = d_.DropDown(id);
        list->setCurrentIndex(index);
        emit list->activated(index);
        Settle();
    }
    // Types into the edit, then leaves it.
    void TypeIntoEdit(int id, const QString& text) {
        ValueEdit* edit = d_.Edit(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        d_.setFocus();
        Settle();
    }
    void PressKey(QWidget* target, Qt::Key key) {
        QTest::keyClick(target, key);
        Settle();
    }
    QString EditText(int id) const { return d_.Edit(id)->text(); }

    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

private:
    TemplateDialog& d_;
};

// Clicks main-window button `button`, which opens a secondary dialog modally, and runs `inside`
// in the dialog's modal loop; a dialog still open afterwards is ended with OK. Returns whether
// the dialog was ever shown.
inline bool RunInsideDialog(WindowFixture& f, int button,
                            const std::function<void(SecondaryDialog&)>& inside) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SecondaryDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        shown = true;
        QApplication::setActiveWindow(dialog);
        DialogDriver::Settle();
        inside(*dialog);
        if (dialog->isVisible()) {
            dialog->done(QDialog::Accepted);
        }
    });
    f.ClickButton(button);
    DialogDriver::Settle();
    return shown;
}

}  // namespace zell::test
