// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace zell {

enum class MessageIcon { None, Information, Warning, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageResult { Ok, Yes, No, Cancel };

struct FileDialogOptions {
    QString title;
    QString defaultExtension;                          // without the dot
    std::vector<std::pair<QString, QString>> filters;  // (description, pattern); first selected
};

// Every message box, file dialog and wait cursor of the tool goes through one prompter, so that
// tests can answer them. Boxes and dialogs are modal: device events are still handled while
// they are open.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MessageResult ShowMessage(QWidget* owner, const QString& text, MessageIcon icon,
                                      MessageButtons buttons, MessageResult defaultButton) = 0;
    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<QString> AskOpenFile(QWidget* owner,
                                               const FileDialogOptions& options) = 0;
    // Asks before an existing file is overwritten.
    virtual std::optional<QString> AskSaveFile(QWidget* owner,
                                               const FileDialogOptions& options) = 0;
    virtual void SetWaitCursor(bool on) = 0;
};

// The title every message box of the tool carries.
inline QString MessageBoxTitle() {
    return QStringLiteral("ZellConfig");
}

}  // namespace zell
