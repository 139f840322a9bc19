// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "config/ConfigurationFile.h"
#include "config/FileHandle.h"
#include "config/FileSteps.h"
#include "protocol/Exchange.h"

namespace zell {
namespace {

// Replays a configuration file to the amplifier and reports how far it got. Load checks the path,
// opens the file and reads all of it into memory before ReplayConfiguration sends anything, so a
// file that cannot be read changes no setting. The outcome starts as a failure at the report step,
// so a failed replay needs only its code filled in, while file errors go through FailFileStep.
FileOutcome Load(CAudioControllerHid* session, const std::string& path,
                 const ReplayProgress& progress, const PauseFunction& pause) {
    FileOutcome outcome{false, std::string(STEP_GENERIC_SET_REPORT), {}, ERROR_SUCCESS};
    const std::string shownPath = ShownPath(path);
    if (HasEmbeddedZero(path)) {
        FailFileStep(outcome, STEP_OPEN, LOAD_OPEN_MESSAGE,
                     {FileErrorKind::BadPath, ERROR_BAD_PATHNAME, shownPath});
        return outcome;
    }
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        FailFileStep(outcome, STEP_OPEN, LOAD_OPEN_MESSAGE, FileErrorFromErrno(errno, shownPath));
        return outcome;
    }
    std::vector<std::uint8_t> content;
    FileError error;
    if (!ReadWholeFile(file.Get(), shownPath, content, error)) {
        FailFileStep(outcome, STEP_READ, LOAD_READ_MESSAGE, error);
        return outcome;  // closing a file that was only read cannot change the outcome
    }
    outcome.ok = ReplayConfiguration(session, content, progress, pause);
    // Read straight after the replay, before another call can change the last error.
    outcome.code = outcome.ok ? ERROR_SUCCESS : GetLastError();
    const int closeError = file.Close();
    // A close error is reported only after a good replay, so that it never hides the replay's own
    // failure.
    if (closeError != 0 && outcome.ok) {
        FailFileStep(outcome, STEP_CLOSE, CLOSE_MESSAGE, FileErrorFromErrno(closeError, shownPath));
    }
    return outcome;
}

}  // namespace

FileOutcome LoadConfiguration(CAudioControllerHid* session, const std::string& path,
                              const ReplayProgress& progress, const PauseFunction& pause) {
    FileOutcome outcome = Load(session, path, progress, pause);
    // Set once Load has returned and its file handle is gone, so no cleanup comes after it.
    SetLastError(outcome.code);
    return outcome;
}

}  // namespace zell
