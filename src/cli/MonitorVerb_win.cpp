// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QMetaObject>

#include <memory>

#include "cli/ApplicationObject.h"
#include "cli/Verb.h"
#include "device/DeviceWatcher.h"
#include "device/ErrorCodes.h"
#include "device/Win32.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

constexpr std::string_view MONITOR_DEVICES = "Monitor Devices";

// Ctrl-C and Ctrl-Break end the watch between two lines: the console's handler runs on a thread
// of its own, so it only asks the event loop to stop.
BOOL WINAPI QuitOnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
    return TRUE;
}

class ConsoleEventsQuit {
public:
    ConsoleEventsQuit() { ::SetConsoleCtrlHandler(QuitOnConsoleEvent, TRUE); }
    ~ConsoleEventsQuit() { ::SetConsoleCtrlHandler(QuitOnConsoleEvent, FALSE); }
    ConsoleEventsQuit(const ConsoleEventsQuit&) = delete;
    ConsoleEventsQuit& operator=(const ConsoleEventsQuit&) = delete;
};

}  // namespace

// Prints each arrival and removal the window would react to, one flushed line each, until
// Ctrl-C or Ctrl-Break.
int RunMonitor(CliContext& context, VerbArgs args) {
    if (!args.empty()) {
        return context.BadUsage(
            context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "%1 takes no arguments"), "monitor"));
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
    const ConsoleEventsQuit quitOnConsoleEvents;
    QCoreApplication::exec();
    return EXIT_OK;
}

}  // namespace zell::cli
