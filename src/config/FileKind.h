// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

// What a configuration file's records tell of the amplifier and the variant it was saved from.
// Files have no header: only the records themselves say it.
namespace zell {

struct FileKind {
    // Holds records that only the factory variant captures (crossover, model name, minimum
    // microphone high-pass, limiters, factory equaliser).
    bool factoryFile = false;
    // Holds records of the USB input's channels (an input selector above the last channel of the
    // model without it, or mix levels of all eleven channels): saved from the model with it.
    bool hasUsbInput = false;
    // Holds no well-formed record at all (an empty file, or one malformed from its first byte).
    bool empty = true;
};

// Whether report `reportId` is one that only the factory variant of a file holds.
bool IsFactoryRecord(std::uint8_t reportId);

// The kind of the well-formed records of `content`, up to the first malformed one.
FileKind KindOfConfiguration(std::span<const std::uint8_t> content);

}  // namespace zell
