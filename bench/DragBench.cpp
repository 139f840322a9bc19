// SPDX-License-Identifier: GPL-3.0-or-later
// How well the EQ response view keeps up while a band's handle is dragged, with a simulated
// amplifier taking every write.
//
//   zell-bench-drag [SECONDS]     (offscreen without a display, or under xvfb-run)
//
// A pointer moves a handle at 125 events a second (a common mouse's rate) along a path that
// sweeps the band's frequency over four octaves and its gain over +-9 dB, for SECONDS (default
// 5). The figures: the band changes the handle made (each one a write, as the band's controls
// would make it) and the plot's repaints, per second of wall time; and the window thread's busy
// fraction, its processor time over the wall time. The goal is 60 repaints a second or more with
// the thread busy a quarter of the time or less. Figures only: nothing fails on time.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <string>

#include "BenchSession.h"
#include "app/CDIDoruviApp.h"
#include "device/SystemHidPlatform.h"
#include "res/ControlIds.h"
#include "ui/controls/QtPrompter.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/eqview/EqBandHandle.h"
#include "ui/eqview/EqResponsePlot.h"
#include "ui/eqview/EqResponseWindow.h"
#include "ui/main/CDIDoruviDlg.h"

namespace {

constexpr int POINTER_INTERVAL_MS = 8;  // 125 events a second
constexpr int DRAGGED_BAND = 3;

double ThreadProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

void SendMouse(QWidget& target, QEvent::Type type, const QPointF& at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

int Drag(double seconds) {
    const std::unique_ptr<zell::HidPlatform> platform = zell::CreateSystemHidPlatform();
    zell::QtPrompter prompter;
    zell::CDIDoruviDlg window(zell::MainWindowServices{*platform, prompter, zell::WatchDevices},
                              false);
    window.show();
    if (!zell::bench::AwaitConnection(window)) {
        std::fprintf(stderr, "the tool did not connect to the simulated amplifier\n");
        return 1;
    }
    zell::EqResponseWindow& view =
        zell::OpenEqResponseView({window, zell::ctl::EqFamily::Speaker, false,
                                  [&] { return window.Connected(); }, prompter});
    view.resize(900, 600);
    QApplication::processEvents();
    zell::EqResponsePlot& plot = view.Plot();
    zell::EqBandHandle& handle = *plot.Handles().at(DRAGGED_BAND - 1);

    PaintCounter counter;
    plot.installEventFilter(&counter);
    int bandChanges = 0;
    const zell::ctl::EqRowIds& row = zell::ctl::SpeakerEq(DRAGGED_BAND);
    for (const int id : {row.frequency, row.gain}) {
        QObject::connect(window.Spinner(id), &zell::UpDownSpinner::userChanged, &window,
                         [&bandChanges] { ++bandChanges; });
    }

    const QPointF start = handle.Spot();
    const double octaveWidth = plot.XForFrequency(2000.0) - plot.XForFrequency(1000.0);
    const double dbHeight = plot.YForGain(0.0) - plot.YForGain(1.0);
    SendMouse(handle, QEvent::MouseButtonPress, handle.mapFromParent(start));

    QElapsedTimer wall;
    wall.start();
    const double processorStart = ThreadProcessorSeconds();
    QTimer pointer;
    pointer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pointer, &QTimer::timeout, &handle, [&] {
        const double t = static_cast<double>(wall.elapsed()) / 1000.0;
        if (t >= seconds) {
            pointer.stop();
            QCoreApplication::exit(0);
            return;
        }
        // Two octaves either side and +-9 dB, one sweep every two seconds.
        const double phase = 2.0 * std::numbers::pi * t / 2.0;
        const QPointF at(start.x() + 2.0 * octaveWidth * std::sin(phase),
                         start.y() - 9.0 * dbHeight * std::sin(2.0 * phase));
        SendMouse(handle, QEvent::MouseMove, handle.mapFromParent(at));
    });
    pointer.start(POINTER_INTERVAL_MS);
    QApplication::exec();
    const double busy = ThreadProcessorSeconds() - processorStart;
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    SendMouse(handle, QEvent::MouseButtonRelease, handle.mapFromParent(handle.Spot()));

    std::printf("drag of band %d for %.1f s, pointer events every %d ms (platform %s)\n",
                DRAGGED_BAND, elapsed, POINTER_INTERVAL_MS,
                qPrintable(QGuiApplication::platformName()));
    std::printf("  band changes written:  %7.1f per second\n", bandChanges / elapsed);
    std::printf("  plot repaints:         %7.1f per second   (goal: 60 or more)\n",
                counter.paints / elapsed);
    std::printf("  window thread busy:    %7.1f %%            (goal: 25 %% or less)\n",
                100.0 * busy / elapsed);
    // exit without closing the window: closing would ask whether to save the settings.
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int main(int argc, char* argv[]) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 5.0;
    const zell::bench::BenchSimulator simulator("zell-bench-drag", ZELL_AMPSIM_PATH);
    const pid_t tool = fork();
    if (tool == 0) {
        QApplication application(argc, argv);
        _exit(Drag(seconds));
    }
    int status = 0;
    waitpid(tool, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
