// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/ConfirmedValues.h"
#include "ui/controls/TemplateDialog.h"
#include "ui/dialogs/DialogHost.h"

namespace zell {

class CAudioControllerHid;
class OperationLog;
struct Exchange;

// A dialog the main window (its DialogHost) runs modally over itself. It borrows the main window's
// log, help line and amplifier session; the session is fetched afresh for every exchange, because
// the amplifier may go away inside any nested event loop (a warning box of the log), and then the
// main window ends the dialog as cancelled.
class SecondaryDialog : public TemplateDialog {
    Q_OBJECT
public:
    SecondaryDialog(const res::DialogTemplate& dialogTemplate, DialogHost& owner);

    // Initialises the dialog, then runs it modally, unless it already ended while initialising
    // (a failed read that closes it, or the amplifier's removal): then it is never shown.
    int exec() override;
    void done(int result) override;

    // Sets up the controls and reads from the amplifier; called by exec() before showing.
    virtual void OnInitDialog() = 0;

    // True once the dialog has ended (OK, Cancel, or cancelled by the main window).
    bool Ended() const { return ended_; }

protected:
    DialogHost& Owner() const { return owner_; }
    CAudioControllerHid* Session() const;
    OperationLog& Log() const;
    // Runs one write action through the main window's session and logs its outcome; in the main
    // window's order of writes, so that it never overtakes one that waits for the amplifier.
    // A write that fails puts the controls the user changed for it back to what the amplifier
    // holds; ConfirmedValues says which those are once a read has shown it.
    void Write(const Exchange& exchange) const;
    // From now on, a failed write puts this dialog's controls back (`showRestored` brings what
    // follows them up to date); TakeConfirmedValues() after each read.
    void KeepConfirmedValues(ConfirmedValues::ShowRestored showRestored);
    void TakeConfirmedValues();

private:
    DialogHost& owner_;
    ConfirmedValues* confirmed_ = nullptr;
    bool ended_ = false;
};

}  // namespace zell
