// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <span>
#include <string>

#include "config/CaptureConfiguration.h"
#include "config/ConfigurationFile.h"
#include "config/FileSteps.h"
#include "config/SaveRecords.h"
#include "protocol/Exchange.h"

namespace zell {
namespace {

// Saves an amplifier capture or bytes already at hand to a file. Both public functions go through
// Save, which turns away an empty path or one with an embedded zero before the source runs, and
// differ in the source they pass: a callback that writes to the RecordWriter and reports a
// CaptureResult.
FileOutcome Save(const RecordSource& source, const std::string& path) {
    const std::string shownPath = ShownPath(path);
    if (path.empty() || HasEmbeddedZero(path)) {
        const FileErrorKind kind =
            path.empty() ? FileErrorKind::FileNotFound : FileErrorKind::BadPath;
        const ErrorCode code = path.empty() ? ERROR_PATH_NOT_FOUND : ERROR_BAD_PATHNAME;
        FileOutcome outcome{false, std::string(STEP_GENERIC_GET_REPORT), {}, ERROR_SUCCESS};
        FailFileStep(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE, {kind, code, shownPath});
        return outcome;
    }
    return SaveRecords(source, path, shownPath);
}

}  // namespace

void TakeCaptureResult(FileOutcome& outcome, const CaptureResult& capture) {
    if (capture.fileError) {
        FailFileStep(outcome, STEP_WRITE, SAVE_WRITE_MESSAGE, *capture.fileError);
    } else if (!capture.ok) {
        // The save functions below set the last error from outcome.code, so a failed exchange's
        // code must be copied here or it would be overwritten with ERROR_SUCCESS.
        outcome.code = GetLastError();
    }
    outcome.ok = capture.ok;
}

FileOutcome SaveConfiguration(CAudioControllerHid* session, const std::string& path,
                              bool factoryFile, int channelCount, const PauseFunction& pause) {
    FileOutcome outcome = Save(
        [&](RecordWriter& out) {
            return CaptureConfiguration(session, factoryFile, channelCount, out, pause);
        },
        path);
    // Done on success too, so that the caller finds this save's code and not one left by an
    // earlier call.
    SetLastError(outcome.code);
    return outcome;
}

FileOutcome SaveFileContent(const std::string& path, std::span<const std::uint8_t> content) {
    FileOutcome outcome = Save(
        [content](RecordWriter& out) {
            CaptureResult result;
            FileError error;
            result.ok = out.WriteRecord(content, error);
            if (!result.ok) {
                result.fileError = error;
            }
            return result;
        },
        path);
    SetLastError(outcome.code);
    return outcome;
}

}  // namespace zell
