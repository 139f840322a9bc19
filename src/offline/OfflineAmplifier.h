// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ampmodel/InProcessHidPlatform.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "config/ConfigurationFile.h"
#include "config/FileKind.h"
#include "config/MarkedText.h"
#include "device/HidPlatform.h"

// A configuration file edited without an amplifier: the amplifier model, of the model the file was
// saved from, seeded by replaying the file and reached through a platform of its own, so that the
// window and zellctl talk to it exactly as to an attached amplifier. Saving captures it back
// into the file with the usual safe save.
namespace zell {

// "FactoryMute (report 35), ModelName (report 130)": reports named as the catalogue and the
// operation log name them.
std::string ReportListText(std::span<const std::uint8_t> reportIds);

// Device paths of offline amplifiers: this prefix, then the file's path.
inline constexpr std::string_view OFFLINE_PATH_PREFIX = "offline:";

struct OfflineOptions {
    // Whether a factory configuration file may be opened (the factory build's window, zellctl).
    bool factoryFilesAllowed = true;
    // The model the caller means (with the USB input or not). A file that does not exist yet is
    // then created for it, and an empty one takes it; a file whose records are of the other model
    // is refused. Without it, the records decide and a missing file is an error.
    std::optional<bool> hasUsbInput;
};

// Why a file was not opened; the file itself is untouched.
struct OfflineOpenFailure {
    // What went wrong, one clause: "the record at offset 12 (report 57) is refused".
    MarkedText reason;
    // The load's result line and detail line when reading or replaying the file failed;
    // `outcome.stepName` is empty otherwise.
    FileOutcome outcome;

    // "NAME cannot be opened offline: REASON.", in the language of `translate` (English without
    // one), then the failure line and the detail line when there are any, which are the
    // operation log's and stay English.
    std::vector<std::string> Lines(std::string_view name,
                                   const MarkedText::Translate& translate = {}) const;
};

class OfflineAmplifier {
public:
    // Reads `path` and replays it, without pauses, into a fresh amplifier of the file's model
    // with the network option. Null with `failure` when the file cannot be read, holds a
    // malformed record or one the amplifier refuses, or is not allowed by `options`.
    static std::unique_ptr<OfflineAmplifier> Open(const std::string& path,
                                                  const OfflineOptions& options,
                                                  OfflineOpenFailure& failure);

private:
    struct Opening {};  // only Open() makes one

public:
    OfflineAmplifier(Opening /*onlyOpen*/, std::string path, FileKind kind, bool newFile);
    OfflineAmplifier(const OfflineAmplifier&) = delete;
    OfflineAmplifier& operator=(const OfflineAmplifier&) = delete;

    // The platform on which the offline amplifier is the only device, at DevicePath().
    HidPlatform& Platform() { return platform_; }
    const std::string& DevicePath() const { return devicePath_; }
    const std::string& FilePath() const { return path_; }
    // The file's name without its folder, as a caption shows it.
    std::string FileName() const;
    bool FactoryFile() const { return kind_.factoryFile; }
    bool HasUsbInput() const { return kind_.hasUsbInput; }
    // The file did not exist when it was opened and has not been saved since.
    bool IsNewFile() const { return newFile_; }

    // Whether a save would now write another configuration than the one opened or last saved.
    bool Changed();
    // Whether any setting has been written since opening or the last save (a selector write,
    // which only chooses what the next report applies to, is none), even one written back to
    // the value it held. Until then a save writes the file's bytes back as they were.
    bool SettingsWritten() const { return settingsWritten_; }
    // The reports of records in the file as opened (or last saved) that a save of its kind and
    // model does not write, each once, in the order of their first record: what a save after a
    // change drops. Empty for a file this tool saved.
    std::vector<std::uint8_t> ReportsASaveDrops() const;
    // Whether a setting that the file cannot hold now differs from when the file was opened: a
    // factory setting written while an amplifier configuration file is open, which no save
    // would keep. Always false for a factory configuration file.
    bool ChangedBeyondTheFile();

    // Writes the file with the safe save: the bytes it held as they were while no setting has
    // been written (SettingsWritten()), else the capture of the amplifier as a save of the
    // file's own kind and model writes it, without pauses. Leaves the outcome's code as the last
    // error.
    FileOutcome Save();

    // Called after the amplifier has restarted (the reboot command of a factory reset): a
    // connection made before is gone, and a new one finds the same path.
    std::function<void()> onRestart;

private:
    bool Seed(std::span<const std::uint8_t> content, OfflineOpenFailure& failure);
    bool Capture(std::vector<std::uint8_t>& records, bool factoryFile);
    void NoteExchange(const sim::TraceEntry& entry);
    void ForgetNetworkStatus();

    std::string path_;
    std::string devicePath_;
    FileKind kind_;
    bool newFile_ = false;
    bool settingsWritten_ = false;
    sim::SimulatedAmplifier amplifier_;
    sim::InProcessHidPlatform platform_;
    std::vector<std::uint8_t> saved_;  // the capture as of opening or the last save
    // The file's bytes as read at opening or written by the last save.
    std::vector<std::uint8_t> fileContent_;
    // The factory settings as of opening (the factory-only records of a factory capture), for an
    // amplifier configuration file.
    std::vector<std::uint8_t> openedWithFactorySettings_;
};

}  // namespace zell
