// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>

#include "config/FileClaim.h"

namespace zell {

class CDIDoruviDlg;
class OfflineAmplifier;
struct OfflineOpenFailure;

// The configuration file the window edits offline: the window edits it through the amplifier
// model it seeds, connected to it as to an attached amplifier, and writes the file back on Save
// to File. The document holds the file's update lock for as long as the file is open here.
class OfflineDocument {
public:
    explicit OfflineDocument(CDIDoruviDlg& window);
    ~OfflineDocument();
    OfflineDocument(const OfflineDocument&) = delete;
    OfflineDocument& operator=(const OfflineDocument&) = delete;

    // The amplifier model of the open file; null while the window follows a real amplifier.
    OfflineAmplifier* Amplifier() const { return offline_.get(); }

    // Asks for a file and opens it offline.
    void OnOpenOffline();
    // Opens file `path` in place of any amplifier or other file; a file that cannot be opened
    // is reported in a message box and changes nothing. Whether it opened.
    bool Open(const QString& path);

    // Writes the file; whether it was written. Unless the user has `confirmed` already, a
    // changed file that holds settings a save does not write asks first.
    bool Save(bool confirmed = false);
    // Before the file is left: Yes saves it, No drops the changes, Cancel stays. True when the
    // window may go on (nothing changed, saved, or dropped).
    bool OfferToSave(std::string_view question);

    // Neither green nor red: no amplifier is attached, and the caption says which file is edited.
    void ShowOfflineState();

private:
    // The lock of the file to open (the document's own when it holds that file already); false
    // with the reason in `failure` when another program holds it.
    bool Claim(const std::string& path, FileClaim& claim, OfflineOpenFailure& failure);
    // Before Save to File writes the file: the document holds its lock, and the user has agreed
    // to overwrite a change that something else wrote to the file since it was read.
    bool MayOverwrite();
    void ReportOpenFailure(const QString& path, const OfflineOpenFailure& failure);

    CDIDoruviDlg& window_;
    std::unique_ptr<OfflineAmplifier> offline_;
    // Its update lock, held as long as the file is open here, and the file as last read.
    FileClaim claim_;
};

}  // namespace zell
