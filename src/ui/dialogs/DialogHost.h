// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace zell {

class CAudioControllerHid;
class ConfirmedValues;
class OperationLog;
class Prompter;
struct Exchange;

// What a secondary dialog borrows from the window that runs it (the main window): the amplifier
// session, the operation log and the order of writes, the help line and the prompter.
class DialogHost {
public:
    // The window the dialog belongs to.
    virtual QWidget& HostWindow() = 0;
    // Null while no amplifier is connected; fetched afresh for every exchange.
    virtual CAudioControllerHid* Session() const = 0;
    virtual OperationLog& Log() = 0;
    // Runs a write in the host's order of writes; `confirmed` puts the dialog's controls back
    // when it fails (null: none).
    virtual void WriteFor(const Exchange& exchange, ConfirmedValues* confirmed) = 0;
    virtual bool FactoryMode() const = 0;
    virtual bool Connected() const = 0;
    virtual bool Offline() const = 0;
    virtual Prompter& WindowPrompter() const = 0;
    virtual void ShowHelpText(const QString& text) = 0;

protected:
    DialogHost() = default;
    ~DialogHost() = default;
    DialogHost(const DialogHost&) = default;
    DialogHost& operator=(const DialogHost&) = default;
};

}  // namespace zell
