// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/MicSetupValueKinds.h"

#include <array>

#include "res/ControlIds.h"
#include "ui/common/ValueTextBinding.h"

namespace zell {
namespace {

// Builds, while compiling, a table from spinner ids to value kinds, which MicSetupValueKind
// searches at run time. The 17 rows are three for each of five bands plus the two high-pass
// spinners, so a changed band count needs a new size here.
constexpr auto BuildKinds() {
    std::array<ValueKindRow, 17> rows{};
    std::size_t n = 0;
    for (const ctl::EqRowIds& band : ctl::MIC_EQ_ROWS) {
        rows[n++] = {band.frequency, ValueKind::Hz};
        rows[n++] = {band.q, ValueKind::Q};
        rows[n++] = {band.gain, ValueKind::dB};
    }
    rows[n++] = {ctl::MicMinHpfSpinner, ValueKind::Hz};
    rows[n++] = {ctl::MicHpfSpinner, ValueKind::OffHz};
    if (n != rows.size()) {
        throw "every row of the kind table must be filled";  // fails the build, never runs
    }
    return rows;
}

constexpr auto KINDS = BuildKinds();

}  // namespace

std::optional<ValueKind> MicSetupValueKind(int companionId) {
    return FindValueKind(KINDS, companionId);
}

}  // namespace zell
