// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/FileDialogSettings.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <string_view>

namespace zell {
namespace {

// Builds the title, default extension and name filters of the load and save dialogs from a
// constant table keyed by dialog kind and factory mode. The lookup picks one row, translates its
// title and filter descriptions, and passes the extension and patterns on as they are. The table
// holds the English literals, so the translation happens at each call, in the language installed
// at that time.
struct Filter {
    std::string_view description;
    std::string_view pattern;
};

constexpr Filter AMPLIFIER_FILES{
    QT_TRANSLATE_NOOP("FileDialogs", "Amplifier configuration files (*.ampcfg)"), "*.ampcfg"};
constexpr Filter FACTORY_FILES{
    QT_TRANSLATE_NOOP("FileDialogs", "Amplifier factory configuration files (*.amfcfg)"),
    "*.amfcfg"};
constexpr Filter ALL_FILES{QT_TRANSLATE_NOOP("FileDialogs", "All Files (*.*)"), "*.*"};

struct DialogRow {
    ConfigurationDialog dialog;
    bool factoryMode;
    std::string_view title;
    std::string_view defaultExtension;
    std::array<Filter, 3> filters;  // the first is selected when the dialog opens
    // Entries of filters in use. The array has room for three, so a row naming two leaves an empty
    // third, which must not become a filter.
    std::size_t filterCount;
};

// The lookup dereferences its result without testing for a miss, so each pairing of dialog and
// mode needs a row: two dialogs times two modes give these four.
constexpr std::array DIALOG_ROWS{
    DialogRow{ConfigurationDialog::Load,
              false,
              QT_TRANSLATE_NOOP("FileDialogs", "Load Amplifier Configuration"),
              "ampcfg",
              {AMPLIFIER_FILES, ALL_FILES},
              2},
    DialogRow{ConfigurationDialog::Load,
              true,
              QT_TRANSLATE_NOOP("FileDialogs", "Load Amplifier Configuration"),
              "amfcfg",
              {FACTORY_FILES, AMPLIFIER_FILES, ALL_FILES},
              3},
    DialogRow{ConfigurationDialog::Save,
              false,
              QT_TRANSLATE_NOOP("FileDialogs", "Save Amplifier Configuration File"),
              "ampcfg",
              {AMPLIFIER_FILES, ALL_FILES},
              2},
    DialogRow{ConfigurationDialog::Save,
              true,
              QT_TRANSLATE_NOOP("FileDialogs", "Save Amplifier Configuration File"),
              "amfcfg",
              {FACTORY_FILES, ALL_FILES},
              2},
};

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A title or filter description in the user's language; every one is a literal above.
QString Translated(std::string_view text) {
    // The context must equal the one in the QT_TRANSLATE_NOOP marks, or the catalogue entry is not
    // found and the English text comes back.
    return QCoreApplication::translate("FileDialogs", text.data());
}

}  // namespace

FileDialogOptions ConfigurationFileDialog(ConfigurationDialog dialog, bool factoryMode) {
    const DialogRow& row = *std::find_if(
        DIALOG_ROWS.begin(), DIALOG_ROWS.end(),
        [&](const auto& r) { return r.dialog == dialog && r.factoryMode == factoryMode; });
    FileDialogOptions options{Translated(row.title), ToQString(row.defaultExtension), {}};
    for (std::size_t i = 0; i < row.filterCount; ++i) {
        options.filters.emplace_back(Translated(row.filters[i].description),
                                     ToQString(row.filters[i].pattern));
    }
    return options;
}

}  // namespace zell
