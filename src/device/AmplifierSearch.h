// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "device/FindHidDevice.h"
#ifdef _WIN32
#include "device/DeviceEventHold.h"
#else
#include "device/UniqueFd.h"

class QSocketNotifier;
#endif

namespace zell {

class HidPlatform;

// Searches for the amplifier (FindAmplifier) on a thread of its own and tells the thread that
// created it (the window's) what it found. A search opens every likely device and asks it who it
// is, which takes as long as the slowest of them takes to answer (a stopped simulator: its whole
// probe time); the window's thread meanwhile goes on painting and taking input.
//
// Searches do not queue up: two searchers take turns, each taking the newest request when it is
// free, so that a search for a device just plugged in need not wait for one still asking a slow
// device about the state before. An answer older than one already given is dropped.
// The answer arrives through a socket notifier, a child of this object: whoever holds device
// events back by disabling the notifiers under the device watcher (HeldDeviceEvents) holds the
// answers back too, when this object is the watcher's child. On Windows the answer is a queued
// call instead, held back by HeldDeviceEvents through DeviceEventHold.
//
// `platform` must outlive this object and allow Enumerate and Open from another thread.
#ifdef _WIN32
using AmplifierSearchHold = DeviceEventHold;  // the window's holds reach the search directly
#else
struct AmplifierSearchHold {};  // the disabled socket notifier holds the answers
#endif

class AmplifierSearch : public QObject, public AmplifierSearchHold {
    Q_OBJECT

public:
    explicit AmplifierSearch(HidPlatform& platform, QObject* parent = nullptr);
    ~AmplifierSearch() override;
    AmplifierSearch(const AmplifierSearch&) = delete;
    AmplifierSearch& operator=(const AmplifierSearch&) = delete;

    // Asks for a search that begins after this call; returns the number its answer will carry.
    std::uint64_t Request();

    // False when the thread or its notifier could not be set up; Request then delivers nothing.
    bool Works() const;

#ifdef _WIN32
    void HoldEvents() override;
    void ReleaseEvents() override;
#endif

signals:
    // The answer to request `request`, or to a later one.
    void searched(quint64 request, zell::FoundAmplifier found);

private:
    struct Answer {
        std::uint64_t request = 0;
        FoundAmplifier found;
    };

    void Run();
    void Deliver();

    HidPlatform& platform_;
#ifdef _WIN32
    int holds_ = 0;  // the window's thread only: answers wait while positive
#else
    UniqueFd wakeUp_;           // an eventfd the search thread signals when an answer is ready
    QSocketNotifier* notifier_ = nullptr;
#endif

    std::mutex mutex_;
    std::condition_variable requested_;
    std::uint64_t lastRequest_ = 0;       // under mutex_
    std::uint64_t lastSearched_ = 0;      // under mutex_: the newest request a search has begun for
    std::uint64_t lastAnswered_ = 0;      // under mutex_: the newest request answered
    std::optional<Answer> answer_;        // under mutex_: the newest answer not yet delivered
    bool stopping_ = false;               // under mutex_
    std::vector<std::thread> searchers_;  // last: they start once everything above is there
};

}  // namespace zell

Q_DECLARE_METATYPE(zell::FoundAmplifier)
