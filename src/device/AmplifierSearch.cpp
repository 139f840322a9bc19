// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/AmplifierSearch.h"

#include <sys/eventfd.h>

#include <QSocketNotifier>

#include <cstdint>

namespace zell {
namespace {

// Two: one may still be asking a device that does not answer when the next request comes.
constexpr int SEARCHERS = 2;

}  // namespace

AmplifierSearch::AmplifierSearch(HidPlatform& platform, QObject* parent)
    : QObject(parent), platform_(platform), wakeUp_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    qRegisterMetaType<FoundAmplifier>();
    if (!wakeUp_.IsValid()) {
        return;
    }
    notifier_ = new QSocketNotifier(wakeUp_.Get(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &AmplifierSearch::Deliver);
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
    // A search under way ends within the probe deadlines of the devices it asks.
    for (std::thread& searcher : searchers_) {
        searcher.join();
    }
}

bool AmplifierSearch::Works() const {
    return notifier_ != nullptr;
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
        const std::uint64_t one = 1;
        // An eventfd counter only overflows after 2^64 - 2 unread answers.
        [[maybe_unused]] const ssize_t written = ::write(wakeUp_.Get(), &one, sizeof one);
    }
}

void AmplifierSearch::Deliver() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(wakeUp_.Get(), &count, sizeof count);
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
