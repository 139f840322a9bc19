// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving configuration files, as the window does it but without its pauses.
#include <dirent.h>

#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>

#include "SeededState.h"
#include "SweepCaseRows.h"
#include "ampmodel/InProcessHidPlatform.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "config/CaptureConfiguration.h"
#include "config/ConfigurationFile.h"
#include "device/CAudioControllerHid.h"
#include "log/OperationLog.h"

namespace zell::faults {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What a save finds at its target before it starts, and must leave there when it fails.
const Bytes PREVIOUS_FILE{'k', 'e', 'e', 'p', ' ', 'm', 'e'};

// Joins the records back to back, which gives the byte layout that RecordTransfers walks. It
// accepts every record, so a capture through it cannot fail on the writing side.
class MemoryRecordWriter final : public RecordWriter {
public:
    bool WriteRecord(std::span<const std::uint8_t> record, FileError& /*error*/) override {
        bytes.insert(bytes.end(), record.begin(), record.end());
        return true;
    }
    Bytes bytes;
};

// The file an amplifier of `variant` in another state than the swept one saves.
Bytes CapturedFile(const sim::AmpVariant& variant, bool factoryFile) {
    // The amplifier and the platform are declared before the session that uses them, so they are
    // destroyed after it.
    sim::SimulatedAmplifier source(variant);
    SeedState(source.State(), 5);
    sim::InProcessHidPlatform platform;
    platform.Plug(source, "sim:source");
    CAudioControllerHid session(platform, "sim:source");
    MemoryRecordWriter writer;
    const CaptureResult result =
        CaptureConfiguration(&session, factoryFile, variant.ChannelCount(), writer, {});
    // A failed expectation does not stop the function: the bytes gathered so far are still
    // returned, and the rows built from them come out shorter.
    EXPECT_TRUE(result.ok);
    return writer.bytes;
}

// These reports choose the input, mix or output that the reports after them refer to. A capture
// has to send them even though it otherwise only reads.
bool IsSelector(std::uint8_t report) {
    return report == 48 || report == 64 || report == 80;
}

// One transfer per record of `file`: a replay writes every record; a capture writes the
// selectors and reads the rest.
std::vector<ExpectedTransfer> RecordTransfers(const Bytes& file, bool capture,
                                              const std::string& step) {
    std::vector<ExpectedTransfer> transfers;
    // A record is a report number, a length byte and that many bytes of data. A record starting
    // 80, 1 takes three bytes, so the next one starts at position 3. The condition makes sure the
    // length byte exists before it is read; an empty file gives no transfers.
    for (std::size_t pos = 0; pos + 1 < file.size(); pos += 2 + file[pos + 1]) {
        const bool set = !capture || IsSelector(file[pos]);
        transfers.push_back({(set ? "set " : "get ") + std::to_string(file[pos]), step});
    }
    return transfers;
}

// Replaces whatever the file held. The stream closes when the function returns, so the load or
// save that follows finds the complete file.
void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as empty, so a missing file shows up as a mismatch in the
// comparisons of checkFiles.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// A directory that cannot be opened gives an empty list. Names come in the order readdir delivers
// them, which is not sorted; the callers compare with a single name, so this does not matter to
// them.
std::vector<std::string> Listing(const std::string& directory) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
    while (const dirent* entry = dir ? ::readdir(dir.get()) : nullptr) {
        if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..") {
            names.emplace_back(entry->d_name);
        }
    }
    return names;
}

// The expected transfers come from the same bytes the run writes to disk, so the row follows the
// file's contents without a second list to maintain.
SweepCase LoadCase(const sim::AmpVariant& variant, bool factoryFile) {
    const Bytes file = CapturedFile(variant, factoryFile);
    const std::string name = factoryFile ? "load.amfcfg" : "load.ampcfg";
    SweepCase row{factoryFile ? "Load Configuration (factory file)" : "Load Configuration",
                  "Load Configuration", RecordTransfers(file, false, "GenericSetReport"), nullptr,
                  nullptr};
    // The closure holds copies of the bytes and the name because it runs long after this function
    // has returned.
    row.run = [file, name](SweepScene& scene) {
        const std::string path = scene.directory + "/" + name;
        WriteFile(path, file);
        const FileOutcome outcome = LoadConfiguration(scene.session, path, {}, {});
        LogFileOutcome(*scene.log, LOAD_CONFIGURATION, outcome);
    };
    // The completion flag is ignored: loading only reads the file, so it must be unchanged, and
    // alone in its folder, whether or not the transfers succeeded.
    row.checkFiles = [file, name](const SweepScene& scene, bool) {
        EXPECT_EQ(Listing(scene.directory), std::vector<std::string>{name});
        EXPECT_EQ(ReadFile(scene.directory + "/" + name), file) << "a load changed its file";
    };
    return row;
}

// Only the report numbers and lengths of the captured file are used here, to derive the sequence
// of selector writes and reads. The channel count is copied so that the closures do not depend on
// the variant still existing.
SweepCase SaveCase(const sim::AmpVariant& variant, bool factoryFile) {
    const int channels = variant.ChannelCount();
    const std::string name = factoryFile ? "saved.amfcfg" : "saved.ampcfg";
    SweepCase row{factoryFile ? "Save Configuration (factory file)" : "Save Configuration",
                  "Save Configuration",
                  RecordTransfers(CapturedFile(variant, factoryFile), true, "GenericGetReport"),
                  nullptr, nullptr};
    row.run = [name, factoryFile, channels](SweepScene& scene) {
        const std::string path = scene.directory + "/" + name;
        WriteFile(path, PREVIOUS_FILE);
        const FileOutcome outcome =
            SaveConfiguration(scene.session, path, factoryFile, channels, {});
        LogFileOutcome(*scene.log, SAVE_CONFIGURATION, outcome);
    };
    // A failed save leaves the file that was there and nothing beside it.
    row.checkFiles = [name, factoryFile, channels](const SweepScene& scene, bool completed) {
        EXPECT_EQ(Listing(scene.directory), std::vector<std::string>{name});
        const Bytes saved = ReadFile(scene.directory + "/" + name);
        if (completed) {
            // A complete save is judged by its size alone, for example 262 bytes for the ordinary
            // file with 11 channels; the contents are not compared.
            EXPECT_EQ(saved.size(), FileSizeOf(factoryFile, channels).bytes);
        } else {
            EXPECT_EQ(saved, PREVIOUS_FILE);
        }
    };
    return row;
}

}  // namespace

// Each of the four rows makes its own capture from a simulated amplifier, so the exchanges already
// run while the table is being built.
void AddFileCases(std::vector<SweepCase>& cases, const sim::AmpVariant& variant) {
    for (const bool factoryFile : {false, true}) {
        cases.push_back(LoadCase(variant, factoryFile));
        cases.push_back(SaveCase(variant, factoryFile));
    }
}

}  // namespace zell::faults
