// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressLine.h"

namespace zell::cli {
namespace {

// The first `marker` in `line` replaced by `number`; no number holds a marker of its own.
void ReplaceMarker(std::string& line, std::string_view marker, const std::string& number) {
    if (const std::size_t at = line.find(marker); at != std::string::npos) {
        line.replace(at, marker.size(), number);
    }
}

}  // namespace

ProgressLine::~ProgressLine() {
    if (terminal_ == nullptr || shownLength_ == 0) {
        return;
    }
    *terminal_ << '\r' << std::string(shownLength_, ' ') << '\r' << std::flush;
}

void ProgressLine::Show(int done, int total) {
    if (terminal_ == nullptr) {
        return;
    }
    std::string line = pattern_;
    ReplaceMarker(line, "%1", std::to_string(done));
    ReplaceMarker(line, "%2", std::to_string(total));
    // A shorter line than before must not leave the end of the old one behind.
    const std::size_t padding = shownLength_ > line.size() ? shownLength_ - line.size() : 0;
    *terminal_ << '\r' << line << std::string(padding, ' ') << std::flush;
    shownLength_ = line.size() + padding;
}

}  // namespace zell::cli
