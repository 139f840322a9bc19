// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/AmplifierSearch.h"

#include <QMetaObject>

#include <cstdint>

namespace zell {
namespace {

// Two: one may still be asking a device that does not answer when the next request comes.
constexpr int SEARCHERS = 2;

}  // namespace

AmplifierSearch::AmplifierSearch(HidPlatform& platform, QObject* parent)
    : QObject(parent), platform_(platform) {
    qRegisterMetaType<FoundAmplifier>();
    for (int i = 0; i < SEARCHERS; ++i) {
        searchers_.emplace_back([this] { Run(); });
    }
}

AmplifierSearch::~AmplifierSearch() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    requested_.notify_all();
    // A search under way ends within the probe deadlines of the devices it asks. A delivery
    // still queued for this object is dropped with it.
    for (std::thread& searcher : searchers_) {
        searcher.join();
    }
}

bool AmplifierSearch::Works() const {
    return !searchers_.empty();
}

std::uint64_t AmplifierSearch::Request() {
    std::uint64_t request = 0;
    {
        const std::lock_guard lock(mutex_);
        request = ++lastRequest_;
    }
    requested_.notify_one();
    return request;
}

void AmplifierSearch::HoldEvents() {
    ++holds_;
}

void AmplifierSearch::ReleaseEvents() {
    if (holds_ > 0 && --holds_ == 0) {
        QMetaObject::invokeMethod(this, &AmplifierSearch::Deliver, Qt::QueuedConnection);
    }
}

void AmplifierSearch::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        requested_.wait(lock, [this] { return stopping_ || lastRequest_ != lastSearched_; });
        if (stopping_) {
            return;
        }
        const std::uint64_t request = lastRequest_;
        lastSearched_ = request;
        lock.unlock();
        FoundAmplifier found = FindAmplifier(platform_);
        lock.lock();
        if (request < lastAnswered_) {
            continue;  // the other searcher has already answered a newer request
        }
        lastAnswered_ = request;
        answer_ = Answer{request, std::move(found)};
        // The window's thread takes the newest answer when it comes to this call; several calls
        // queued for one answer deliver it once.
        QMetaObject::invokeMethod(this, &AmplifierSearch::Deliver, Qt::QueuedConnection);
    }
}

void AmplifierSearch::Deliver() {
    if (holds_ > 0) {
        return;  // the answer waits for ReleaseEvents
    }
    std::optional<Answer> answer;
    {
        const std::lock_guard lock(mutex_);
        answer.swap(answer_);
    }
    if (answer) {
        emit searched(answer->request, answer->found);
    }
}

}  // namespace zell
