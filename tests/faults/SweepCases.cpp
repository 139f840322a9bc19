// SPDX-License-Identifier: GPL-3.0-or-later
#include "SweepCases.h"

#include <stdexcept>

#include "SweepCaseRows.h"

namespace zell::faults {
namespace {

// What the capture writes for each file variant and model.
const FilePlanSize FILE_SIZES[] = {
    {false, 9, 53, 246},
    {false, 11, 57, 262},
    {true, 9, 74, 390},
    {true, 11, 78, 406},
};

}  // namespace

std::vector<ExpectedTransfer> Uniform(const std::string& step,
                                      std::initializer_list<const char*> transfers) {
    std::vector<ExpectedTransfer> expected;
    // The order of the list is the order in which the transfers are expected.
    for (const char* transfer : transfers) {
        expected.push_back({transfer, step});
    }
    return expected;
}

// Builds a new table on each call, so a reference to a row is valid only while the caller keeps
// the returned vector.
std::vector<SweepCase> SweepCases(const sim::AmpVariant& variant) {
    std::vector<SweepCase> cases;
    AddWriteCases(cases, variant);
    AddReadCases(cases, variant);
    AddFileCases(cases, variant);
    return cases;
}

// The reference points into a table with static lifetime, so callers may keep it. A factory file
// with 11 channels gives 78 records and 406 bytes; channel counts other than 9 and 11 throw.
const FilePlanSize& FileSizeOf(bool factoryFile, int channels) {
    for (const FilePlanSize& size : FILE_SIZES) {
        if (size.factoryFile == factoryFile && size.channels == channels) {
            return size;
        }
    }
    throw std::invalid_argument("no configuration file for that model");
}

}  // namespace zell::faults
