// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileModel.h"

#include "config/FileKind.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {

// Decides from a file's content whether it may go into the connected amplifier, and words the
// refusal. The file's kind supplies the only fact used, whether it has USB input records.
bool FileHasUsbInput(std::span<const std::uint8_t> content) {
    return KindOfConfiguration(content).hasUsbInput;
}

std::string_view ModelText(bool hasUsbInput) {
    return hasUsbInput ? "with USB input" : "without USB input";
}

std::optional<std::string> ModelMismatch(const Catalogue& texts, std::string_view path,
                                         std::span<const std::uint8_t> content,
                                         bool amplifierHasUsbInput) {
    // Of the four combinations only one is refused: USB records for an amplifier without that
    // input. An amplifier with it takes either file, and the content is not examined.
    if (amplifierHasUsbInput || !FileHasUsbInput(content)) {
        return std::nullopt;
    }
    return texts.Tr(QT_TRANSLATE_NOOP("zellctl",
                                      "%1 holds a configuration of the model with the USB input; "
                                      "this amplifier is the model without the USB input, so "
                                      "nothing was sent"),
                    WithoutControls(path));
}

}  // namespace zell::cli
