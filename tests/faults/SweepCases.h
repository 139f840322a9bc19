// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ampmodel/AmpState.h"

// Every action of the tool that talks to the amplifier, as data: its label in the operation
// log, the transfers it makes in order with the step name a failure at each one is logged
// with, and how the tool runs it. The fault sweep walks this table; a new action needs a new
// row, not new test code.
namespace zell {
class CAudioControllerHid;
class OperationLog;
}  // namespace zell

namespace zell::faults {

struct ExpectedTransfer {
    std::string transfer;  // "set 80", "get 32"
    std::string step;      // "GenericSetReport (output)"
};

// What one run of an action has to work with.
struct SweepScene {
    CAudioControllerHid* session = nullptr;
    OperationLog* log = nullptr;
    std::string directory;  // an empty folder of its own, for the files of load and save
};

struct SweepCase {
    std::string name;   // how the sweep names the row
    std::string label;  // the operation label of its log line
    std::vector<ExpectedTransfer> transfers;
    std::function<void(SweepScene&)> run;
    // Checks what the action left on disk; `completed` is true when every transfer succeeded.
    std::function<void(const SweepScene&, bool completed)> checkFiles;
    // The amplifier restarts after a complete run (it is a removal and an arrival).
    bool restarts = false;
};

// The actions of the model `variant` (the USB row only on the model with the USB input).
std::vector<SweepCase> SweepCases(const sim::AmpVariant& variant);

// The bulk read "Get All Settings", one row per transfer.
std::vector<ExpectedTransfer> BulkReadTransfers(bool hasUsbInput);

// Records and bytes of the configuration files the capture writes.
struct FilePlanSize {
    bool factoryFile;
    int channels;
    std::size_t records;
    std::size_t bytes;
};
const FilePlanSize& FileSizeOf(bool factoryFile, int channels);

}  // namespace zell::faults
