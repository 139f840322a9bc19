// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"

namespace zell::test {

// Runs the main window against a simulated amplifier and acts on its controls as a user would. The
// constructor can plug the amplifier in before it builds the window, so that the window starts
// with the device present; later changes go through Plug and Unplug. Each click, key press or
// entry ends by processing pending events, so a test can read the log, trace or edit texts right
// after it.
WindowFixture::WindowFixture(sim::AmpVariant variant, bool factoryMode, bool plugged,
                             const QString& offlineFile)
    : amp(std::move(variant)) {
    if (plugged) {
        platform.Plug(amp, AMP_PATH);
    }
    window = std::make_unique<CDIDoruviDlg>(
        MainWindowServices{platform, prompter, nullptr, offlineFile}, factoryMode);
    window->show();
    QApplication::setActiveWindow(window.get());
    ProcessEvents();
}

// Members are destroyed in reverse order of declaration, so the window goes first, while the
// platform and prompter it was given still exist.
WindowFixture::~WindowFixture() = default;

void WindowFixture::Plug(sim::SimulatedAmplifier& amplifier, const std::string& path) {
    // The platform changes first, so the device is already there when the window handles the
    // arrival.
    platform.Plug(amplifier, path);
    window->OnDeviceChange(DeviceEvent{DeviceEvent::Arrival, path});
}

void WindowFixture::Unplug(const std::string& path) {
    platform.Unplug(path);
    window->OnDeviceChange(DeviceEvent{DeviceEvent::Removal, path});
}

QStringList WindowFixture::LogLines() const {
    const QString text = QString::fromStdString(window->Log().Text());
    // Splitting an empty string gives a list of one empty string, so an empty log is answered
    // separately with no lines.
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

QStringList WindowFixture::Trace() const {
    QStringList lines;
    for (const std::string& line : amp.TraceSummary()) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

void WindowFixture::ProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

void WindowFixture::ClickButton(int id) {
    QAbstractButton* button = window->Button(id);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ProcessEvents();
}

void WindowFixture::ClickSpinner(int id, bool up) {
    UpDownSpinner* spinner = window->Spinner(id);
    // Two pixels from the top hits the upper arrow, and height - 3 is as close to the bottom: 17
    // in a spinner 20 high.
    const QPoint arrow(spinner->width() / 2, up ? 2 : spinner->height() - 3);
    QTest::mouseClick(spinner, Qt::LeftButton, {}, arrow);
    ProcessEvents();
}

void WindowFixture::PressSliderKey(int id, int key) {
    TrackBar* slider = window->Slider(id);
    slider->setFocus();
    QTest::keyClick(slider, static_cast<Qt::Key>(key));
    ProcessEvents();
}

void WindowFixture::PressEditKey(int id, int key) {
    ValueEdit* edit = window->Edit(id);
    edit->setFocus();
    QTest::keyClick(edit, static_cast<Qt::Key>(key));
    ProcessEvents();
}

void WindowFixture::ChooseListEntry(int id, int index) {
    // What choosing an entry in the open list does: the selection moves, then the list reports
    // the user's choice.
    QComboBox* list = window->DropDown(id);
    list->setCurrentIndex(index);
    emit list->activated(index);
    ProcessEvents();
}

void WindowFixture::TypeIntoEdit(int id, const QString& text) {
    ValueEdit* edit = window->Edit(id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    window->setFocus();  // leave the edit
    ProcessEvents();
}

QString WindowFixture::EditText(int id) const {
    return window->Edit(id)->text();
}

}  // namespace zell::test
