// SPDX-License-Identifier: GPL-3.0-or-later
#include "offline/OfflineAmplifier.h"

#include <algorithm>
#include <filesystem>

#include "config/CaptureConfiguration.h"
#include "config/FileSteps.h"
#include "config/RecordPlan.h"
#include "config/ReplayConfiguration.h"
#include "device/CAudioControllerHid.h"
#include "device/FindHidDevice.h"
#include "log/OperationLog.h"
#include "protocol/Channels.h"
#include "protocol/Exchange.h"
#include "protocol/Reports.h"

namespace zell {
namespace {

// Nothing real is attached: the model needs no time between records.
bool NoPause(std::chrono::milliseconds /*pause*/) {
    return true;
}

// Lets a capture fill a byte vector instead of a file. It holds only a reference, so the vector
// must outlive the writer, and records are appended to whatever the vector already holds.
class RecordsInMemory final : public RecordWriter {
public:
    explicit RecordsInMemory(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool WriteRecord(std::span<const std::uint8_t> record, FileError& /*error*/) override {
        bytes_.insert(bytes_.end(), record.begin(), record.end());
        return true;
    }

private:
    std::vector<std::uint8_t>& bytes_;
};

// NoteExchange does not count a write of these reports as a change of the settings.
bool IsSelector(std::uint8_t reportId) {
    return reportId == report::InputSelect || reportId == report::MixSelect ||
           reportId == report::OutputSelect;
}

// The records of `capture` that only a factory file holds, in their order (which the record plan
// fixes, so it stands for their selections too).
std::vector<std::uint8_t> FactoryOnlyRecords(std::span<const std::uint8_t> capture) {
    std::vector<std::uint8_t> kept;
    // A record is a report ID, a length byte and that many bytes of data, so a length of 3 at
    // offset 0 puts the next record at 5. A single byte left at the end is no record and stops the
    // walk.
    for (std::size_t pos = 0; pos + 1 < capture.size(); pos += 2 + capture[pos + 1]) {
        const std::size_t end = std::min(capture.size(), pos + 2 + capture[pos + 1]);
        if (IsFactoryRecord(capture[pos])) {
            kept.insert(kept.end(), capture.begin() + static_cast<std::ptrdiff_t>(pos),
                        capture.begin() + static_cast<std::ptrdiff_t>(end));
        }
    }
    return kept;
}

// Reads the whole file as a load does; a missing file counts as an empty new one when `mayCreate`.
bool ReadFile(const std::string& path, bool mayCreate, std::vector<std::uint8_t>& content,
              bool& missing, OfflineOpenFailure& failure) {
    const std::string shown = ShownPath(path);
    // Set up front because both failing returns share it. It stays set on success too, so the
    // failure has a meaning only when Open returns null.
    failure.reason = {QT_TRANSLATE_NOOP("OfflineOpen", "the file cannot be read"), {}, {}};
    // System calls end a path at its first zero byte, so such a path would name a different file
    // from the one given.
    if (HasEmbeddedZero(path)) {
        FailFileStep(failure.outcome, STEP_OPEN, LOAD_OPEN_MESSAGE,
                     {FileErrorKind::BadPath, ERROR_BAD_PATHNAME, shown});
        return false;
    }
    std::string_view failedStep;
    FileError error;
    if (ReadConfigurationFile(path, shown, content, failedStep, error)) {
        return true;
    }
    // Only a file that was not found while opening counts as missing. A denied access or a failed
    // read stays an error even when a new file may be created.
    missing = failedStep == STEP_OPEN && error.code == ERROR_FILE_NOT_FOUND;
    if (missing && mayCreate) {
        return true;
    }
    FailFileStep(failure.outcome, failedStep,
                 failedStep == STEP_OPEN ? LOAD_OPEN_MESSAGE : LOAD_READ_MESSAGE, error);
    return false;
}

// What the file is, and whether `options` allow it; false with the reason.
bool CheckKind(const std::string& path, std::span<const std::uint8_t> content,
               const OfflineOptions& options, FileKind& kind, OfflineOpenFailure& failure) {
    kind = KindOfConfiguration(content);
    if (kind.empty) {
        // Nothing in it tells: the caller's model, else the smaller one; the factory file by
        // the extension the factory build gives it.
        kind.hasUsbInput = options.hasUsbInput.value_or(false);
        kind.factoryFile = std::filesystem::path(path).extension() == ".amfcfg";
    } else if (options.hasUsbInput && *options.hasUsbInput != kind.hasUsbInput) {
        // The content decides the model; the caller's option can only contradict it. Without that
        // option either model is accepted.
        failure.reason = {
            kind.hasUsbInput
                ? QT_TRANSLATE_NOOP("OfflineOpen",
                                    "it holds a configuration of the model with the USB input, "
                                    "not of the model without the USB input")
                : QT_TRANSLATE_NOOP("OfflineOpen",
                                    "it holds a configuration of the model without the USB "
                                    "input, not of the model with the USB input"),
            {},
            {}};
        return false;
    }
    // Comes after the kind is settled, so an empty or new file with the factory extension is
    // refused here as well.
    if (kind.factoryFile && !options.factoryFilesAllowed) {
        failure.reason = {
            QT_TRANSLATE_NOOP("OfflineOpen",
                              "it is a factory configuration file, which only the factory build "
                              "opens"),
            {},
            {}};
        return false;
    }
    return true;
}

// The offset of record `index` (0-based) of `content`.
std::size_t OffsetOfRecord(std::span<const std::uint8_t> content, int index) {
    // Steps over `index` records by their length bytes: with lengths 2 and 1, record 1 starts at 4
    // and record 2 at 7.
    std::size_t pos = 0;
    for (int i = 0; i < index && pos + 1 < content.size(); ++i) {
        pos += 2 + content[pos + 1];
    }
    return pos;
}

}  // namespace

// A known report shows its name with the number in brackets, an unknown one only "report 7";
// entries are joined by commas, and an empty list gives an empty text.
std::string ReportListText(std::span<const std::uint8_t> reportIds) {
    std::string text;
    for (const std::uint8_t id : reportIds) {
        if (!text.empty()) {
            text += ", ";
        }
        const std::string number = "report " + std::to_string(id);
        const report::ReportInfo* info = report::FindReport(id);
        text += info != nullptr ? std::string(info->name) + " (" + number + ")" : number;
    }
    return text;
}

// The reason is nested as marked text, so it goes through the same translation as the sentence
// around it. A refusal by CheckKind fills in no outcome and yields that sentence alone; a failed
// file step or exchange adds its failure line.
std::vector<std::string> OfflineOpenFailure::Lines(std::string_view name,
                                                   const MarkedText::Translate& translate) const {
    const MarkedText sentence{QT_TRANSLATE_NOOP("OfflineOpen", "%1 cannot be opened offline: %2."),
                              {std::string(name)},
                              {reason}};
    std::vector<std::string> lines{sentence.Render(translate)};
    if (!outcome.stepName.empty()) {
        lines.push_back(FormatFailureLine(LOAD_CONFIGURATION, outcome.stepName, outcome.code));
    }
    if (!outcome.detailLine.empty()) {
        lines.push_back(outcome.detailLine);
    }
    return lines;
}

// Reads and judges the file first, because the simulated amplifier's model is fixed when it is
// constructed, then replays the content into it. A missing file is accepted only when the caller
// names the model, as nothing else could tell it.
std::unique_ptr<OfflineAmplifier> OfflineAmplifier::Open(const std::string& path,
                                                         const OfflineOptions& options,
                                                         OfflineOpenFailure& failure) {
    failure = {};
    std::vector<std::uint8_t> content;
    bool missing = false;
    FileKind kind;
    if (!ReadFile(path, options.hasUsbInput.has_value(), content, missing, failure) ||
        !CheckKind(path, content, options, kind, failure)) {
        return nullptr;
    }
    auto offline = std::make_unique<OfflineAmplifier>(Opening{}, path, kind, missing);
    if (!offline->Seed(content, failure)) {
        return nullptr;
    }
    offline->fileContent_ = std::move(content);
    return offline;
}

// devicePath_ is built from path_, not from the parameter that has been moved from, so path_ must
// stay declared before it. The callbacks set below capture `this`, so the object must keep its
// address; Open holds it through a unique_ptr.
OfflineAmplifier::OfflineAmplifier(Opening /*onlyOpen*/, std::string path, FileKind kind,
                                   bool newFile)
    : path_(std::move(path)),
      devicePath_(std::string(OFFLINE_PATH_PREFIX) + path_),
      kind_(kind),
      newFile_(newFile),
      amplifier_([&kind] {
          sim::AmpVariant variant;
          variant.productId =
              kind.hasUsbInput ? PRODUCT_ID_WITH_USB_INPUT : PRODUCT_ID_WITHOUT_USB_INPUT;
          variant.networkOption = true;  // every file holds the network settings
          return variant;
      }()) {
    // A long editing session must not grow a trace nobody reads.
    amplifier_.KeepTrace(false);
    amplifier_.onExchange = [this](const sim::TraceEntry& entry) { NoteExchange(entry); };
    // A restart is over at once: there is no hardware to wait for.
    amplifier_.onReboot = [this] {
        // The amplifier is back before onRestart runs, so a handler can talk to it at once.
        amplifier_.Reappear();
        if (onRestart) {
            onRestart();
        }
    };
    platform_.Plug(amplifier_, devicePath_);
    ForgetNetworkStatus();
}

// Runs for the exchanges of every session, those of Seed and Capture included. Reads and refused
// writes change nothing here, while an accepted command both counts as a change and clears the
// network status.
void OfflineAmplifier::NoteExchange(const sim::TraceEntry& entry) {
    if (entry.set && entry.ok && !IsSelector(entry.reportId)) {
        settingsWritten_ = true;
    }
    if (entry.set && entry.ok && entry.reportId == report::Command) {
        ForgetNetworkStatus();  // a reset brings back the defaults
    }
}

// No network is attached to a file: its interfaces have no addresses to report.
void OfflineAmplifier::ForgetNetworkStatus() {
    sim::AmpState& state = amplifier_.State();
    state.control = {};
    state.dante = {};
}

// Brings the model to the file's state by replaying its records, then reads the settings back as
// the baseline for Changed and ChangedBeyondTheFile.
bool OfflineAmplifier::Seed(std::span<const std::uint8_t> content, OfflineOpenFailure& failure) {
    int sent = 0;
    bool replayed = false;
    {
        // The block closes this session before Capture opens its own on the same path.
        CAudioControllerHid session(platform_, devicePath_);
        replayed = ReplayConfiguration(
            &session, content, [&sent](int done, int) { sent = done; }, NoPause);
    }
    if (!replayed) {
        const ErrorCode code = GetLastError();
        // `sent` counts the records that went through, which is also the 0-based index of the one
        // that failed: after three, record 3 is at fault.
        const std::size_t offset = OffsetOfRecord(content, sent);
        if (auto why = MalformedRecordText(content, offset)) {
            failure.reason = {
                QT_TRANSLATE_NOOP("OfflineOpen", "the record at offset %1 is malformed: %2"),
                {std::to_string(offset)},
                {std::move(*why)}};
        } else {
            failure.reason = {
                QT_TRANSLATE_NOOP("OfflineOpen", "the record at offset %1 (report %2) is refused"),
                {std::to_string(offset), std::to_string(content[offset])},
                {}};
        }
        failure.outcome = {false, std::string(STEP_GENERIC_SET_REPORT), {}, code};
        return false;
    }
    // The replay's own writes went through NoteExchange and set this flag; left set, an unedited
    // file would be rewritten by Save instead of kept byte for byte.
    settingsWritten_ = false;
    std::vector<std::uint8_t> factoryCapture;
    // An ordinary file is captured a second time in the factory form, to know the settings it
    // cannot hold. For a factory file saved_ covers them, and factoryCapture stays empty.
    if (!Capture(saved_, kind_.factoryFile) ||
        (!kind_.factoryFile && !Capture(factoryCapture, true))) {
        failure.reason = {
            QT_TRANSLATE_NOOP("OfflineOpen", "the configuration cannot be read back"), {}, {}};
        failure.outcome = {false, std::string(STEP_GENERIC_GET_REPORT), {}, GetLastError()};
        return false;
    }
    openedWithFactorySettings_ = FactoryOnlyRecords(factoryCapture);
    return true;
}

// Opens a session of its own for each capture. On failure `records` may hold only a part, so the
// result must be checked before the bytes are used.
bool OfflineAmplifier::Capture(std::vector<std::uint8_t>& records, bool factoryFile) {
    records.clear();
    RecordsInMemory writer(records);
    CAudioControllerHid session(platform_, devicePath_);
    return CaptureConfiguration(&session, factoryFile, InputChannelCount(kind_.hasUsbInput), writer,
                                NoPause)
        .ok;
}

// Tells whether factory-only settings differ from those at opening, which a save to an ordinary
// file would not keep. A factory file holds them, so the answer there is no; a failed capture
// counts as changed.
bool OfflineAmplifier::ChangedBeyondTheFile() {
    if (kind_.factoryFile) {
        return false;
    }
    std::vector<std::uint8_t> now;
    return !Capture(now, true) || FactoryOnlyRecords(now) != openedWithFactorySettings_;
}

std::string OfflineAmplifier::FileName() const {
    return std::filesystem::path(path_).filename().string();
}

// Compares settings, not file bytes, so extra records in the file do not make it look changed. A
// value edited and then set back reads as unchanged here, although settingsWritten_ stays true and
// Save will write the file anew.
bool OfflineAmplifier::Changed() {
    std::vector<std::uint8_t> now;
    // What cannot be read back cannot be said to be saved.
    return !Capture(now, kind_.factoryFile) || now != saved_;
}

// Compares the reports in the file with those of the save's record plan and lists each dropped one
// once, in file order.
std::vector<std::uint8_t> OfflineAmplifier::ReportsASaveDrops() const {
    std::vector<std::uint8_t> written;
    for (const PlanStep& step :
         BuildRecordPlan(kind_.factoryFile, InputChannelCount(kind_.hasUsbInput))) {
        written.push_back(step.reportId);
    }
    std::vector<std::uint8_t> dropped;
    const std::span<const std::uint8_t> content = fileContent_;
    for (std::size_t pos = 0; pos + 1 < content.size(); pos += 2 + content[pos + 1]) {
        const std::uint8_t id = content[pos];
        if (std::find(written.begin(), written.end(), id) == written.end() &&
            std::find(dropped.begin(), dropped.end(), id) == dropped.end()) {
            dropped.push_back(id);
        }
    }
    return dropped;
}

FileOutcome OfflineAmplifier::Save() {
    // An untouched file keeps whatever it held, records of other saves or of reports a save
    // does not write included: writing it back must not lose any of them.
    const bool untouched = !newFile_ && !settingsWritten_;
    FileOutcome outcome;
    if (untouched) {
        // The bytes read at opening, or those of the last save, go back as they are, without
        // asking the amplifier.
        outcome = SaveFileContent(path_, fileContent_);
    } else {
        CAudioControllerHid session(platform_, devicePath_);
        outcome = SaveConfiguration(&session, path_, kind_.factoryFile,
                                    InputChannelCount(kind_.hasUsbInput), NoPause);
    }
    // The saved state becomes the new baseline, so another save without edits takes the untouched
    // path with these bytes. After a failure the flags stay, and the next attempt writes the
    // settings again.
    if (outcome.ok && !untouched) {
        newFile_ = false;
        settingsWritten_ = false;
        Capture(saved_, kind_.factoryFile);
        fileContent_ = saved_;
    }
    // Set last because the capture above may have changed the thread's last error, which
    // OperationLog::LogResult reads to report a failure.
    SetLastError(outcome.code);
    return outcome;
}

}  // namespace zell
