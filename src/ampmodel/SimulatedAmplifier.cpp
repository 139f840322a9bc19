// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampmodel/SimulatedAmplifier.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>

#include "ampmodel/ReportCatalogue.h"

namespace zell::sim {
namespace {

// What a real amplifier's stall looks like through hidraw (EPIPE).
constexpr ErrorCode REFUSED = ERROR_GEN_FAILURE;

// Emulates the amplifier's feature reports in memory, with injectable faults, delay and a trace.
// Gets and sets both run through Exchange, which checks presence, faults and frame length in that
// order before Answer or Apply finds the report's row and encodes or decodes its field in state_.
// An exchange that passes the presence check ends in Record, and a reboot it asked for follows
// only then. All clients share state_, the countdowns and selectorWriters_ without a lock, so
// calls must not overlap.
struct Command {
    const char* code;  // 4 ASCII characters, first in byte 0
    void (*run)(AmpState& state, const AmpVariant& variant, bool& reboot);
};

// BOOT only raises a flag, so that its own exchange can still succeed and be traced before
// Exchange takes the device away.
constexpr std::array<Command, 3> COMMANDS{{
    {"ICNU", [](AmpState& s, const AmpVariant& v, bool&) { s = UserDefaults(s, v); }},
    {"ICNF", [](AmpState& s, const AmpVariant& v, bool&) { s = FactoryDefaults(v); }},
    {"BOOT", [](AmpState&, const AmpVariant&, bool& reboot) { reboot = true; }},
}};

}  // namespace

// The state is built from the member, as the parameter has been moved from by then; this needs
// variant_ declared before state_.
SimulatedAmplifier::SimulatedAmplifier(AmpVariant variant)
    : variant_(std::move(variant)), state_(FactoryDefaults(variant_)) {}

bool SimulatedAmplifier::GetFeature(std::uint8_t* frame, std::size_t length, ErrorCode& error,
                                    ClientId client) {
    return Exchange(frame, frame, length, error, client);
}

bool SimulatedAmplifier::SetFeature(const std::uint8_t* frame, std::size_t length, ErrorCode& error,
                                    ClientId client) {
    return Exchange(frame, nullptr, length, error, client);
}

bool SimulatedAmplifier::Exchange(const std::uint8_t* frame, std::uint8_t* answer,
                                  std::size_t length, ErrorCode& error, ClientId client) {
    const bool set = answer == nullptr;
    // An absent device returns early: the attempt leaves no trace entry, waits for no latency and
    // uses up no countdown.
    if (!present_) {
        error = ERROR_DEVICE_NOT_CONNECTED;
        return false;
    }
    TraceEntry entry;
    entry.set = set;
    if (frame != nullptr && length > 0) {
        entry.reportId = frame[0];
        entry.catalogueLength = PayloadLength(frame[0], variant_);
        if (set) {
            entry.payload.assign(frame + 1, frame + length);
        }
    }
    if (latency_.count() > 0) {
        std::this_thread::sleep_for(latency_);
    }
    bool ok = false;
    // Faults come before the length check, so a frame of the wrong size also counts towards FailAt
    // and VanishAfter.
    if (InjectedFault(error)) {
        ok = false;
    } else if (frame == nullptr || length != variant_.reportLength) {
        error = ERROR_INVALID_USER_BUFFER;
    } else {
        ok = set ? Apply(frame, length) : Answer(answer, length, entry);
        error = ok ? ERROR_SUCCESS : REFUSED;
        // The id is swapped only after Answer has looked up the asked one; the trace entry keeps
        // the asked id.
        if (ok && !set && answerAsReport_) {
            answer[0] = *answerAsReport_;
        }
        // The order of the operands matters: a refused write must neither become a selector's last
        // writer nor count as crossed.
        entry.crossed = ok && set && NoteWrite(frame[0], client);
    }
    entry.ok = ok;
    entry.code = ok ? ERROR_SUCCESS : error;
    Record(std::move(entry));
    // The device goes absent before onReboot runs, so a callback that calls Reappear() at once is
    // not undone.
    if (rebootRequested_) {
        rebootRequested_ = false;
        GoAbsent(true);
        if (onReboot) {
            onReboot();
        }
    }
    return ok;
}

// Keeps the exchange in the trace (unless the trace is off) and tells whoever watches.
void SimulatedAmplifier::Record(TraceEntry entry) {
    if (keepTrace_) {
        // The entry is moved from here, so the watcher gets the stored one, a reference that holds
        // only until the trace changes.
        trace_.push_back(std::move(entry));
        if (onExchange) {
            onExchange(trace_.back());
        }
    } else if (onExchange) {
        onExchange(entry);
    }
}

// Client 1 writes the input selector, then client 2 writes a report of the input context: that
// write is crossed. Had client 2 written the selector itself first, it would not be. Client 0 on
// either side is never counted.
bool SimulatedAmplifier::NoteWrite(std::uint8_t reportId, ClientId client) {
    const ReportRow* row = FindReport(reportId);
    if (row == nullptr) {
        return false;
    }
    if (row->id == SelectorReportOf(Context::Input) ||
        row->id == SelectorReportOf(Context::MixBus) ||
        row->id == SelectorReportOf(Context::Output)) {
        selectorWriters_[row->id] = client;
        return false;
    }
    const std::uint8_t selector = SelectorReportOf(row->context);
    const auto writer = selectorWriters_.find(selector);
    if (selector == 0 || client == 0 || writer == selectorWriters_.end() || writer->second == 0 ||
        writer->second == client) {
        return false;
    }
    ++crossedWrites_;
    return true;
}

// VanishAfter tests before it decrements, FailAt after: VanishAfter(2) lets two exchanges pass and
// ends the third, while FailAt(2) fails the second and is then disarmed. When the device vanishes,
// the FailAt countdown stays untouched.
bool SimulatedAmplifier::InjectedFault(ErrorCode& error) {
    if (vanishCountdown_ == 0) {
        GoAbsent(false);
        error = ERROR_DEVICE_NOT_CONNECTED;
        return true;
    }
    if (vanishCountdown_ > 0) {
        --vanishCountdown_;
    }
    if (failAtCountdown_ > 0 && --failAtCountdown_ == 0) {
        error = failCode_;
        return true;
    }
    return false;
}

bool SimulatedAmplifier::Answer(std::uint8_t* frame, std::size_t length, TraceEntry& entry) {
    const ReportRow* row = FindReport(frame[0]);
    if (row == nullptr || row->access == Access::Write ||
        !ContextSelected(row->context, state_, variant_)) {
        return false;
    }
    std::vector<std::uint8_t> payload(PayloadLength(*row, variant_), 0);
    EncodeField(row->field(state_, variant_), payload);
    // The rest of the frame is zeroed so that no caller bytes remain: a payload 0c 00 in an 8-byte
    // frame is followed by five zeros.
    std::fill(frame + 1, frame + length, 0);
    std::copy_n(payload.begin(), std::min(payload.size(), length - 1), frame + 1);
    entry.payload.assign(frame + 1, frame + length);
    return true;
}

bool SimulatedAmplifier::Apply(const std::uint8_t* frame, std::size_t length) {
    const ReportRow* row = FindReport(frame[0]);
    if (row == nullptr || row->access == Access::Read ||
        !ContextSelected(row->context, state_, variant_)) {
        return false;
    }
    // A frame shorter than the report reads as zeros beyond its end.
    std::vector<std::uint8_t> payload(std::max(PayloadLength(*row, variant_), length - 1), 0);
    std::copy(frame + 1, frame + length, payload.begin());
    const ReportField field = row->field(state_, variant_);
    // Commands must be caught here, since DecodeField refuses them.
    if (std::holds_alternative<CommandField>(field)) {
        return RunCommand(payload.data());
    }
    return DecodeField(field, payload);
}

// Needs four readable bytes at `code`; whatever follows them in the payload is ignored.
bool SimulatedAmplifier::RunCommand(const std::uint8_t* code) {
    const auto* command = std::find_if(COMMANDS.begin(), COMMANDS.end(), [&](const Command& c) {
        return std::memcmp(c.code, code, 4) == 0;
    });
    if (command == COMMANDS.end()) {
        return false;
    }
    command->run(state_, variant_, rebootRequested_);
    return true;
}

// A plain vanishing keeps the selections and their writers; only a reboot resets both, together,
// as no client made the selection 0 that is left.
void SimulatedAmplifier::GoAbsent(bool rebooting) {
    present_ = false;
    ++incarnation_;
    if (rebooting) {
        // A restart forgets the selections.
        state_.inputSelect = 0;
        state_.mixSelect = 0;
        state_.outputSelect = 0;
        selectorWriters_.clear();
    }
}

void SimulatedAmplifier::FailAt(int n, ErrorCode code) {
    failAtCountdown_ = std::max(n, 0);
    failCode_ = code;
}

// With 0 the very next exchange fails; a negative k disarms.
void SimulatedAmplifier::VanishAfter(int k) {
    vanishCountdown_ = k >= 0 ? k : -1;
}

void SimulatedAmplifier::SetLatency(std::chrono::milliseconds latency) {
    latency_ = latency;
}

void SimulatedAmplifier::AnswerAsReport(std::optional<std::uint8_t> reportId) {
    answerAsReport_ = reportId;
}

bool SimulatedAmplifier::Present() const {
    return present_;
}

void SimulatedAmplifier::Reappear() {
    present_ = true;
    // A countdown left at 0 would make the device vanish again on its next exchange.
    vanishCountdown_ = -1;
}

const std::vector<TraceEntry>& SimulatedAmplifier::Trace() const {
    return trace_;
}

void SimulatedAmplifier::ClearTrace() {
    trace_.clear();
}

void SimulatedAmplifier::KeepTrace(bool keep) {
    keepTrace_ = keep;
    if (!keep) {
        trace_.clear();
    }
}

std::vector<std::string> SimulatedAmplifier::TraceSummary() const {
    std::vector<std::string> lines;
    lines.reserve(trace_.size());
    for (const TraceEntry& entry : trace_) {
        lines.push_back(entry.Summary());
    }
    return lines;
}

}  // namespace zell::sim
