// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/signalfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <memory>

#include "cli/ApplicationObject.h"
#include "cli/Verb.h"
#include "device/DeviceWatcher.h"
#include "device/ErrorCodes.h"
#include "device/UniqueFd.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

constexpr std::string_view MONITOR_DEVICES = "Monitor Devices";

// SIGINT and SIGTERM arrive as a readable descriptor in the event loop instead of ending the
// process midway through a line; the previous signal mask comes back at the end.
class SignalDescriptor {
public:
    SignalDescriptor() {
        sigset_t mask;
        sigemptyset(&mask);
        sigaddset(&mask, SIGINT);
        sigaddset(&mask, SIGTERM);
        sigprocmask(SIG_BLOCK, &mask, &previous_);
        fd_.Reset(::signalfd(-1, &mask, SFD_CLOEXEC | SFD_NONBLOCK));
    }
    ~SignalDescriptor() {
        fd_.Reset();
        sigprocmask(SIG_SETMASK, &previous_, nullptr);
    }
    SignalDescriptor(const SignalDescriptor&) = delete;
    SignalDescriptor& operator=(const SignalDescriptor&) = delete;

    int Get() const { return fd_.Get(); }
    bool IsValid() const { return fd_.IsValid(); }
    void Drain() const {
        signalfd_siginfo info{};
        while (::read(fd_.Get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
    }

private:
    sigset_t previous_{};
    UniqueFd fd_;
};

}  // namespace

// Prints each arrival and removal the window would react to, one flushed line each, until
// SIGINT or SIGTERM.
int RunMonitor(CliContext& context, VerbArgs args) {
    if (!args.empty()) {
        return context.BadUsage(
            context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "%1 takes no arguments"), "monitor"));
    }
    const SignalDescriptor stopSignals;
    if (!stopSignals.IsValid()) {
        SetLastError(ErrorFromErrno(errno));
        return context.Failed(MONITOR_DEVICES, "signalfd");
    }
    const ApplicationObject application;
    DeviceWatcher watcher;
    if (!watcher.WatchesHidraw() && !watcher.WatchesSimulators()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return context.Failed(MONITOR_DEVICES, "DeviceWatcher");
    }
    QObject::connect(&watcher, &DeviceWatcher::deviceChanged, [&](const DeviceEvent& event) {
        context.Out() << (event.kind == DeviceEvent::Arrival ? "arrival " : "removal ")
                      << WithoutControls(event.path) << std::endl;
    });
    QSocketNotifier notifier(stopSignals.Get(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        stopSignals.Drain();
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return EXIT_OK;
}

}  // namespace zell::cli
