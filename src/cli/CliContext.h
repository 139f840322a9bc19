// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "config/Pause.h"
#include "device/CAudioControllerHid.h"
#include "device/HidPlatform.h"

namespace zell::cli {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1;  // the amplifier or the system said no
inline constexpr int EXIT_USAGE = 2;   // the command line was wrong

// What the process around zellctl provides besides its two output streams.
struct CliEnvironment {
    // Where progress lines of long operations go: a terminal, or null for none (a pipe or a file
    // must never receive them).
    std::ostream* progress = nullptr;
    // The wait between the records of a save or load.
    PauseFunction pause = SleepPause;
    // Whether SIGINT, SIGTERM and SIGHUP stop a save or load between two records, which then
    // ends with 128 + the signal's number (the zellctl process), instead of ending the process
    // wherever it is. The wait between records is then one that a signal cuts short.
    bool stopOnSignals = false;
    // Whether a save or load waits between records. An amplifier that is a file in this process
    // (--file) needs no time between them; signals are still looked at there.
    bool pauseBetweenRecords = true;
    // How long a verb on a file (--file) waits for another program that is changing that file.
    std::chrono::milliseconds fileLockWait = ACTION_LOCK_WAIT;
};

// What every verb works with: the platform, the chosen device and the two output streams.
// Results go to `out`, failure lines and usage errors to `err`.
class CliContext {
public:
    CliContext(HidPlatform& platform, std::optional<std::string> devicePath, std::ostream& out,
               std::ostream& err, CliEnvironment environment = {})
        : platform_(platform),
          devicePath_(std::move(devicePath)),
          out_(out),
          err_(err),
          environment_(std::move(environment)) {}

    HidPlatform& Platform() { return platform_; }
    std::ostream& Out() { return out_; }
    std::ostream& Err() { return err_; }
    std::ostream* Progress() const { return environment_.progress; }
    const PauseFunction& Pause() const { return environment_.pause; }
    bool StopsOnSignals() const { return environment_.stopOnSignals; }
    bool PausesBetweenRecords() const { return environment_.pauseBetweenRecords; }

    // The session on --device (a path, or serial:XYZ for the amplifier with that serial number),
    // or on the amplifier the tool would pick (the model with the USB input first), and its path
    // in `pathOut` when given. Null after printing the failure line of `label` when there is
    // none, when --device names a device that is no amplifier, or when a serial number names
    // more than one.
    std::unique_ptr<CAudioControllerHid> OpenAmplifier(std::string_view label,
                                                       std::string* pathOut = nullptr);

    // Prints the operation log's failure line for the thread's last error; returns EXIT_FAILED.
    int Failed(std::string_view label, std::string_view stepName);

    // Prints "zellctl: <reason>"; returns EXIT_USAGE (the caller adds the usage text).
    int BadUsage(std::string_view reason);
    // Where BadUsage prints instead of Err(): a wrong command line is not one amplifier's.
    void SendUsageErrorsTo(std::ostream& err) { usageErr_ = &err; }
    // Whether BadUsage was called: only a wrong command line gets the usage text, not a verb
    // whose exit code 2 means something of its own (diff: the inputs could not be compared).
    bool UsageWasBad() const { return usageWasBad_; }

private:
    // The path of the one amplifier with the serial number `serial`; false after saying why not.
    bool FindBySerial(std::string_view label, std::string_view serial, std::string& path);

    HidPlatform& platform_;
    std::optional<std::string> devicePath_;
    std::ostream& out_;
    std::ostream& err_;
    std::ostream* usageErr_ = nullptr;
    CliEnvironment environment_;
    bool usageWasBad_ = false;
};

}  // namespace zell::cli
