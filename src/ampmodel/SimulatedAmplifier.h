// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ampmodel/AmpState.h"
#include "device/ErrorCodes.h"

namespace zell::sim {

// One exchange as the amplifier saw it.
struct TraceEntry {
    bool set = false;
    std::uint8_t reportId = 0;
    std::vector<std::uint8_t> payload;  // frame bytes 1..end (written, or answered on a read)
    bool ok = true;
    ErrorCode code = ERROR_SUCCESS;
    // The report's payload length on this amplifier (what Summary() keeps); 0 for a report the
    // amplifier does not serve.
    std::size_t catalogueLength = 0;
    // A write that landed on what another client had selected (SimulatedAmplifier::
    // CrossedWrites); both lines then end in " crossed".
    bool crossed = false;

    // "get|set <id> <hex payload> ok" or "... error <code>", the whole frame after the id.
    std::string ToString() const;
    // The payload cut to the report's own length ("set 48 04", "get 90 0c00"), for tests that
    // compare whole sequences: a success carries no suffix, a failure ends in " error <code>"
    // ("get 90 error 31"). A report the amplifier does not serve keeps its payload up to the
    // last non-zero byte, at least one byte.
    std::string Summary() const;
};

// The amplifier model with fault injection and a trace of every exchange. Used in-process by
// tests and benchmarks, and served over a socket by zell-ampsim.
class SimulatedAmplifier {
public:
    explicit SimulatedAmplifier(AmpVariant variant = {});

    const AmpVariant& Variant() const { return variant_; }
    AmpState& State() { return state_; }
    const AmpState& State() const { return state_; }

    // Which connection made an exchange: every connection to the amplifier has a number of its
    // own; 0 is a connection not told apart from others.
    using ClientId = std::uint32_t;

    // One feature report exchange; frame[0] is the report id. False with `error` set when the
    // device refuses (unknown report, selector out of range), a fault is injected, or the device
    // has vanished (ERROR_DEVICE_NOT_CONNECTED).
    bool GetFeature(std::uint8_t* frame, std::size_t length, ErrorCode& error, ClientId client = 0);
    bool SetFeature(const std::uint8_t* frame, std::size_t length, ErrorCode& error,
                    ClientId client = 0);

    // Accepted writes of a report that depends on a selector, made by another client than the
    // one that wrote that selector last: what two programs that do not take turns do to each
    // other (one's mute lands on the channel the other selected).
    std::uint64_t CrossedWrites() const { return crossedWrites_; }

    // Fails the n-th exchange from now (1-based) with `code`.
    void FailAt(int n, ErrorCode code = ERROR_IO_DEVICE);
    // The device vanishes after k more exchanges: the next one fails and it stays absent.
    void VanishAfter(int k);
    void SetLatency(std::chrono::milliseconds latency);
    // Every answered get carries `reportId` in byte 0 instead of the asked report's id: a device
    // that mixes up its replies. Nothing when unset.
    void AnswerAsReport(std::optional<std::uint8_t> reportId);

    // False once the device has vanished or while it restarts after the reboot command.
    bool Present() const;
    // Makes a vanished or restarting device present again (a re-plug).
    void Reappear();
    // Counts the device's absences: a connection made before the count changed talks to a
    // device that has gone, even when it is present again.
    std::uint64_t Incarnation() const { return incarnation_; }

    const std::vector<TraceEntry>& Trace() const;
    void ClearTrace();
    // Whether Trace() keeps the exchanges (it does from the start); an amplifier that lives long
    // and has no reader of its trace keeps none, and onExchange still hears of each.
    void KeepTrace(bool keep);
    // Summaries of the trace, one string per exchange.
    std::vector<std::string> TraceSummary() const;

    // Called for each exchange (zell-ampsim writes its trace file from here).
    std::function<void(const TraceEntry&)> onExchange;
    // Called when the reboot command has been accepted; the device is then absent until
    // Reappear(). zell-ampsim brings it back about a second later.
    std::function<void()> onReboot;

private:
    // One exchange of either direction; `answer` is the frame to fill on a get, null on a set.
    bool Exchange(const std::uint8_t* frame, std::uint8_t* answer, std::size_t length,
                  ErrorCode& error, ClientId client);
    // Notes who wrote a selector, and whether an accepted write crossed another client's.
    bool NoteWrite(std::uint8_t reportId, ClientId client);
    // Keeps an exchange in the trace (unless the trace is off) and tells whoever watches.
    void Record(TraceEntry entry);
    // Whether an injected fault or the device's absence ends this exchange, and with what.
    bool InjectedFault(ErrorCode& error);
    bool Answer(std::uint8_t* frame, std::size_t length, TraceEntry& entry);
    bool Apply(const std::uint8_t* frame, std::size_t length);
    bool RunCommand(const std::uint8_t* code);
    void GoAbsent(bool rebooting);

    AmpVariant variant_;
    AmpState state_;
    std::vector<TraceEntry> trace_;
    bool keepTrace_ = true;
    int failAtCountdown_ = 0;  // 0: no fault armed
    ErrorCode failCode_ = ERROR_IO_DEVICE;
    int vanishCountdown_ = -1;  // -1: no vanishing armed
    std::chrono::milliseconds latency_{0};
    std::optional<std::uint8_t> answerAsReport_;
    bool present_ = true;
    bool rebootRequested_ = false;
    std::uint64_t incarnation_ = 0;
    std::map<std::uint8_t, ClientId> selectorWriters_;  // selector report -> its last writer
    std::uint64_t crossedWrites_ = 0;
};

}  // namespace zell::sim
