// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/FileDialogSettings.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zell {
namespace {

struct Filter {
    std::string_view description;
    std::string_view pattern;
};

constexpr Filter AMPLIFIER_FILES{"Amplifier configuration files (*.ampcfg)", "*.ampcfg"};
constexpr Filter FACTORY_FILES{"Amplifier factory configuration files (*.amfcfg)", "*.amfcfg"};
constexpr Filter ALL_FILES{"All Files (*.*)", "*.*"};

struct DialogRow {
    ConfigurationDialog dialog;
    bool factoryMode;
    std::string_view title;
    std::string_view defaultExtension;
    std::array<Filter, 3> filters;  // the first is selected when the dialog opens
    std::size_t filterCount;
};

constexpr std::array DIALOG_ROWS{
    DialogRow{ConfigurationDialog::Load,
              false,
              "Load Amplifier Configuration",
              "ampcfg",
              {AMPLIFIER_FILES, ALL_FILES},
              2},
    DialogRow{ConfigurationDialog::Load,
              true,
              "Load Amplifier Configuration",
              "amfcfg",
              {FACTORY_FILES, AMPLIFIER_FILES, ALL_FILES},
              3},
    DialogRow{ConfigurationDialog::Save,
              false,
              "Save Amplifier Configuration File",
              "ampcfg",
              {AMPLIFIER_FILES, ALL_FILES},
              2},
    DialogRow{ConfigurationDialog::Save,
              true,
              "Save Amplifier Configuration File",
              "amfcfg",
              {FACTORY_FILES, ALL_FILES},
              2},
};

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FileDialogOptions ConfigurationFileDialog(ConfigurationDialog dialog, bool factoryMode) {
    const DialogRow& row = *std::find_if(
        DIALOG_ROWS.begin(), DIALOG_ROWS.end(),
        [&](const auto& r) { return r.dialog == dialog && r.factoryMode == factoryMode; });
    FileDialogOptions options{ToQString(row.title), ToQString(row.defaultExtension), {}};
    for (std::size_t i = 0; i < row.filterCount; ++i) {
        options.filters.emplace_back(ToQString(row.filters[i].description),
                                     ToQString(row.filters[i].pattern));
    }
    return options;
}

}  // namespace zell
