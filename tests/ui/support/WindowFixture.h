// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <initializer_list>
#include <memory>
#include <string>

#include "ScriptedPrompter.h"
#include "ampmodel/InProcessHidPlatform.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "ui/main/CDIDoruviDlg.h"

class QAbstractButton;
class QComboBox;

namespace zell::test {

inline constexpr const char* AMP_PATH = "sim:test/amp.sock";

// Expected trace or log lines, written as plain string literals.
inline QStringList Lines(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines) {
        list << QString::fromUtf8(line);
    }
    return list;
}

// The main window against an in-process simulated amplifier, with a scripted prompter.
// Device events are delivered by Plug()/Unplug() as a watcher would deliver them. With
// `offlineFile` the window starts on that file as when it is named on the command line.
class WindowFixture {
public:
    explicit WindowFixture(sim::AmpVariant variant = {}, bool factoryMode = false,
                           bool plugged = true, const QString& offlineFile = {});
    ~WindowFixture();

    CDIDoruviDlg& Window() const { return *window; }

    void Plug(sim::SimulatedAmplifier& amplifier, const std::string& path = AMP_PATH);
    void Plug() { Plug(amp); }
    void Unplug(const std::string& path = AMP_PATH);

    // The operation log, one entry per line.
    QStringList LogLines() const;
    // The simulator's trace since the last ClearTrace(), as "set 48 04" summaries.
    QStringList Trace() const;
    void ClearTrace() { amp.ClearTrace(); }

    // User actions, as a person would make them.
    void ClickButton(int id);
    void ClickSpinner(int id, bool up);
    void PressSliderKey(int id, int key);
    void PressEditKey(int id, int key);
    void ChooseListEntry(int id, int index);
    void TypeIntoEdit(int id, const QString& text);  // types, then leaves the edit
    void ProcessEvents();

    QString EditText(int id) const;

    sim::SimulatedAmplifier amp;
    sim::InProcessHidPlatform platform;
    ScriptedPrompter prompter;
    std::unique_ptr<CDIDoruviDlg> window;
};

}  // namespace zell::test
