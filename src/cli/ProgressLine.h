// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace zell::cli {

// How far a long operation has come, as one line on a terminal that is overwritten in place
// ("Loading: 12/53 records") and erased at the end, so that only the result stays. Without a
// terminal it shows nothing.
class ProgressLine {
public:
    // `pattern` is the line with %1 for the records done and %2 for all of them.
    ProgressLine(std::ostream* terminal, std::string pattern)
        : terminal_(terminal), pattern_(std::move(pattern)) {}
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Show(int done, int total);

private:
    std::ostream* terminal_;
    std::string pattern_;
    std::size_t shownLength_ = 0;
};

}  // namespace zell::cli
