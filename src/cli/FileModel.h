// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/Catalogue.h"

// Which of the two amplifier models a configuration file was saved from. The model without the
// USB input refuses the USB channels' records only when a load reaches them, after the records
// before them have already changed it; so a file of the other model is refused before a load
// sends anything.
namespace zell::cli {

// Whether the file holds records of the USB input's channels, which only the model with the USB
// input has. A file without them may still be one of that model's (a file of a few settings).
bool FileHasUsbInput(std::span<const std::uint8_t> content);

// The model as `show` prints it ("with USB input", "without USB input").
std::string_view ModelText(bool hasUsbInput);

// Why the file `path` cannot be loaded into an amplifier of the model `amplifierHasUsbInput`,
// naming both models: it holds the USB input's records and the amplifier has none. Nothing when
// it can be loaded.
std::optional<std::string> ModelMismatch(const Catalogue& texts, std::string_view path,
                                         std::span<const std::uint8_t> content,
                                         bool amplifierHasUsbInput);

}  // namespace zell::cli
