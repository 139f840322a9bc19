// SPDX-License-Identifier: GPL-3.0-or-later
#include "MicSetupValueKinds.h"

#include <algorithm>
#include <array>

#include "ControlIds.h"

namespace zell {
namespace {

struct KindRow {
    int companion;
    ValueKind kind;
};

constexpr auto BuildKinds() {
    std::array<KindRow, 17> rows{};
    std::size_t n = 0;
    for (int band = 1; band <= 5; ++band) {
        rows[n++] = {ctl::MicEqFrequencySpinner(band), ValueKind::Hz};
        rows[n++] = {ctl::MicEqQSpinner(band), ValueKind::Q};
        rows[n++] = {ctl::MicEqGainSpinner(band), ValueKind::dB};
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
    const auto* row = std::find_if(KINDS.begin(), KINDS.end(),
                                   [&](const KindRow& r) { return r.companion == companionId; });
    if (row == KINDS.end()) {
        return std::nullopt;
    }
    return row->kind;
}

}  // namespace zell
