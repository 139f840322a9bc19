// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <vector>

#include "config/ConfigurationFile.h"
#include "config/FileSteps.h"
#include "protocol/Exchange.h"

namespace zell {

// The file is read whole and closed before the first record is sent: closing a file that was
// only read cannot change the outcome.
FileOutcome LoadConfiguration(CAudioControllerHid* session, const std::string& path,
                              const ReplayProgress& progress, const PauseFunction& pause) {
    FileOutcome outcome{false, std::string(STEP_GENERIC_SET_REPORT), {}, ERROR_SUCCESS};
    const std::string shownPath = ShownPath(path);
    std::vector<std::uint8_t> content;
    std::string_view failedStep;
    FileError error;
    if (HasEmbeddedZero(path)) {
        FailFileStep(outcome, STEP_OPEN, LOAD_OPEN_MESSAGE,
                     {FileErrorKind::BadPath, ERROR_BAD_PATHNAME, shownPath});
    } else if (!ReadConfigurationFile(path, shownPath, content, failedStep, error)) {
        FailFileStep(outcome, failedStep,
                     failedStep == STEP_OPEN ? LOAD_OPEN_MESSAGE : LOAD_READ_MESSAGE, error);
    } else {
        outcome.ok = ReplayConfiguration(session, content, progress, pause);
        outcome.code = outcome.ok ? ERROR_SUCCESS : GetLastError();
    }
    SetLastError(outcome.code);
    return outcome;
}

}  // namespace zell
