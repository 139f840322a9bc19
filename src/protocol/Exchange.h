// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zell {

class CAudioControllerHid;
class OperationLog;

inline constexpr std::string_view STEP_GENERIC_GET_REPORT = "GenericGetReport";
inline constexpr std::string_view STEP_GENERIC_SET_REPORT = "GenericSetReport";

// One report transfer of an exchange.
struct Transfer {
    enum class Kind : std::uint8_t {
        Set,    // write `payload` to the report
        Merge,  // read `length` bytes, replace their start by `payload`, write all back
    };
    Kind kind = Kind::Set;
    std::uint8_t reportId = 0;
    std::vector<std::uint8_t> payload;
    std::uint8_t length = 0;  // Merge only

    bool operator==(const Transfer&) const = default;
};

// One user action on the amplifier: its label in the operation log, and the transfers made in
// order until the first one fails.
struct Exchange {
    std::string_view label;
    std::vector<Transfer> transfers;
    std::string_view stepName = STEP_GENERIC_SET_REPORT;
};

// Makes the transfers in order, under the amplifier's action lock, and stops at the first
// failure, leaving its code as the last error (ERROR_BUSY when another program kept the
// amplifier busy for the whole lock wait, before any transfer). Logs nothing.
bool RunTransfers(CAudioControllerHid* session, const Exchange& exchange);

// RunTransfers, then the one LogResult line of the exchange. Logging is the last thing it does:
// the log's warning box may run an event loop in which the session goes away.
bool RunExchange(CAudioControllerHid* session, OperationLog& log, const Exchange& exchange);

}  // namespace zell
