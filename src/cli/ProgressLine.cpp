// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressLine.h"

namespace zell::cli {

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
    const std::string line =
        what_ + ": " + std::to_string(done) + '/' + std::to_string(total) + " records";
    // A shorter line than before must not leave the end of the old one behind.
    const std::size_t padding = shownLength_ > line.size() ? shownLength_ - line.size() : 0;
    *terminal_ << '\r' << line << std::string(padding, ' ') << std::flush;
    shownLength_ = line.size() + padding;
}

}  // namespace zell::cli
