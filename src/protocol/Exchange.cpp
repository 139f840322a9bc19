// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Exchange.h"

#include <algorithm>
#include <array>

#include "device/CAudioControllerHid.h"
#include "log/OperationLog.h"

namespace zell {
namespace {

bool SetReport(CAudioControllerHid* session, const Transfer& transfer) {
    return GenericSetReport(session, transfer.reportId, transfer.payload.data(),
                            static_cast<std::uint32_t>(transfer.payload.size()));
}

// Read-modify-write: the bytes after the new start go back exactly as the amplifier gave them.
// A failed read writes nothing.
bool MergeReport(CAudioControllerHid* session, const Transfer& transfer) {
    std::array<std::uint8_t, 64> buffer{};
    const std::size_t length = std::min<std::size_t>(transfer.length, buffer.size());
    if (!GenericGetReport(session, transfer.reportId, buffer.data(),
                          static_cast<std::uint32_t>(length))) {
        return false;
    }
    std::copy_n(transfer.payload.begin(), std::min(transfer.payload.size(), length),
                buffer.begin());
    return GenericSetReport(session, transfer.reportId, buffer.data(),
                            static_cast<std::uint32_t>(length));
}

}  // namespace

bool RunTransfers(CAudioControllerHid* session, const Exchange& exchange) {
    // One action: no other program's transfer may come between a selector and what it selects.
    const ActionLock action(session);
    if (!action.Held()) {
        return false;
    }
    // In order, and nothing after the first that fails.
    return std::ranges::all_of(exchange.transfers, [session](const Transfer& transfer) {
        return transfer.kind == Transfer::Kind::Merge ? MergeReport(session, transfer)
                                                      : SetReport(session, transfer);
    });
}

bool RunExchange(CAudioControllerHid* session, OperationLog& log, const Exchange& exchange) {
    const bool ok = RunTransfers(session, exchange);
    log.LogResult(ok, exchange.label, exchange.stepName);
    return ok;
}

}  // namespace zell
