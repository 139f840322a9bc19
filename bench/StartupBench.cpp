// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the tool starts and how much memory it takes, against a bare Qt Widgets window with
// as many controls, measured in the same run; and whether the tool stays asleep while idle.
//
//   zell-bench-startup [RUNS]     (under xvfb-run for an X display, or offscreen without one)
//
// Each run is a fresh process: the tool's connects to a simulated amplifier and reads every
// setting before it counts as started. Figures are medians of wall time from fork to "window
// shown" and of peak resident memory. The tool is the delivered window with its device watcher;
// the idle check counts the context switches of all its threads (getrusage) over five seconds
// with nothing happening: each one is a thread that woke up.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "app/CDIDoruviApp.h"
#include "device/SystemHidPlatform.h"
#include "res/DialogTemplates.h"
#include "ui/controls/DialogUnits.h"
#include "ui/controls/QtPrompter.h"
#include "ui/main/CDIDoruviDlg.h"

namespace {

using Clock = std::chrono::steady_clock;

// The same controls as the main window's template, as plain Qt widgets with no logic behind.
int RunBareWindow() {
    QDialog dialog;
    const zell::DialogUnits units(dialog.font());
    for (const zell::res::ControlTemplate& row : zell::res::MainDialogTemplate().controls) {
        QWidget* w = nullptr;
        const QString text = QString::fromUtf8(row.text != nullptr ? row.text : "");
        switch (row.kind) {
            case zell::res::ControlKind::GroupBox:
                w = new QGroupBox(text, &dialog);
                break;
            case zell::res::ControlKind::Slider:
                w = new QSlider(Qt::Horizontal, &dialog);
                break;
            case zell::res::ControlKind::DropDown: {
                auto* box = new QComboBox(&dialog);
                box->addItems({QStringLiteral("Low Shelf"), QStringLiteral("Peak/Dip")});
                w = box;
                break;
            }
            case zell::res::ControlKind::CheckBox:
                w = new QCheckBox(text, &dialog);
                break;
            case zell::res::ControlKind::RadioButton:
                w = new QRadioButton(text, &dialog);
                break;
            case zell::res::ControlKind::PushButton:
            case zell::res::ControlKind::DefaultButton:
                w = new QPushButton(text, &dialog);
                break;
            case zell::res::ControlKind::Label:
            case zell::res::ControlKind::HelpLine:
                w = new QLabel(text, &dialog);
                break;
            default:
                w = new QLineEdit(QStringLiteral("0.0"), &dialog);
                break;
        }
        w->setGeometry(units.ToPixels(row.x, row.y, row.width, row.height));
    }
    dialog.resize(units.X(483), units.Y(262));
    dialog.show();
    QApplication::processEvents();
    std::printf("READY\n");
    std::fflush(stdout);
    return 0;
}

// Every thread of the process, not only the main one (/proc/self/status counts that one only).
long ContextSwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

int RunTool(bool idleCheck) {
    const std::unique_ptr<zell::HidPlatform> platform = zell::CreateSystemHidPlatform();
    zell::QtPrompter prompter;
    zell::CDIDoruviDlg window(zell::MainWindowServices{*platform, prompter, zell::WatchDevices},
                              false);
    window.show();
    if (!zell::bench::AwaitConnection(window)) {
        std::fprintf(stderr, "the tool did not connect to the simulated amplifier\n");
        return 1;
    }
    std::printf("READY\n");
    std::fflush(stdout);
    if (!idleCheck) {
        return 0;
    }
    const long before = ContextSwitches();
    // exit(), not quit(): quitting closes the window, which would ask whether to save first.
    QTimer::singleShot(5000, &window, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    // The one timer above ends the wait; anything beyond a handful is the tool waking up.
    std::printf("IDLE %ld\n", ContextSwitches() - before);
    return 0;
}

struct Sample {
    double ms;
    long rssKiB;
};

Sample RunProbe(const char* self, const char* mode, std::string* output = nullptr) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        execl(self, self, "--probe", mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    double readyMs = -1;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
        if (readyMs < 0 && text.find("READY") != std::string::npos) {
            readyMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (output != nullptr) {
        *output = text;
    }
    return {readyMs, usage.ru_maxrss};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

int RunDriver(const char* self, int runs) {
    const zell::bench::BenchSimulator simulator("zell-bench-startup", ZELL_AMPSIM_PATH);
    std::vector<double> toolMs;
    std::vector<double> bareMs;
    std::vector<double> toolRss;
    std::vector<double> bareRss;
    RunProbe(self, "tool");  // warm-up: libraries and fonts in the page cache
    RunProbe(self, "bare");
    for (int i = 0; i < runs; ++i) {
        const Sample tool = RunProbe(self, "tool");
        const Sample bare = RunProbe(self, "bare");
        toolMs.push_back(tool.ms);
        bareMs.push_back(bare.ms);
        toolRss.push_back(static_cast<double>(tool.rssKiB));
        bareRss.push_back(static_cast<double>(bare.rssKiB));
    }
    std::string idleOutput;
    RunProbe(self, "idle", &idleOutput);

    std::printf("start to shown window, median of %d runs (platform %s)\n", runs,
                std::getenv("DISPLAY") != nullptr ? "xcb" : "offscreen");
    std::printf("  tool (connect + read all settings): %8.1f ms   peak RSS %8.0f KiB\n",
                Median(toolMs), Median(toolRss));
    std::printf("  bare window, same controls:         %8.1f ms   peak RSS %8.0f KiB\n",
                Median(bareMs), Median(bareRss));
    std::printf("  ratio tool/bare:                    %8.2f x    memory    %6.2f x\n",
                Median(toolMs) / Median(bareMs), Median(toolRss) / Median(bareRss));
    const auto idle = idleOutput.find("IDLE ");
    std::printf("  context switches in 5 s idle (all threads): %s\n",
                idle == std::string::npos ? "(not measured)" : idleOutput.substr(idle + 5).c_str());
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::string(argv[1]) == "--probe") {
        QApplication application(argc, argv);
        const std::string mode = argv[2];
        if (mode == "bare") {
            return RunBareWindow();
        }
        return RunTool(mode == "idle");
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    return RunDriver(argv[0], runs);
}
