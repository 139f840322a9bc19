// SPDX-License-Identifier: GPL-3.0-or-later
// The window's menu, the About box, the operation log shown on demand, the secondary dialogs
// and the end of the window.
#include "ui/main/WindowCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/dialogs/CMicSetupDlg.h"
#include "ui/dialogs/CNetworkConfigDlg.h"
#include "ui/dialogs/CNetworkStatusDlg.h"
#include "ui/eqview/EqResponseWindow.h"
#include "ui/files/FileActionTexts.h"
#include "ui/main/CAboutDlg.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/ConnectionFollower.h"
#include "ui/main/FileCommands.h"
#include "ui/main/OfflineDocument.h"

namespace zell {
namespace {

// A text of the string table in the user's language.
QString StringResource(const char* source) {
    return QCoreApplication::translate(res::STRING_TABLE_CONTEXT, source);
}

}  // namespace

WindowCommands::WindowCommands(CDIDoruviDlg& window) : window_(window) {}

// The handlers capture this object, while the connections end only with the window they name as
// context, so this object has to live as long as the window can send commands.
void WindowCommands::BuildMenu() {
    auto* menuBar = new QMenuBar(&window_);
    QMenu* file = menuBar->addMenu(CDIDoruviDlg::tr("&File"));
    QAction* openOffline = file->addAction(FileActionText(OPEN_OFFLINE_MENU_ITEM));
    openOffline->setShortcut(QKeySequence::Open);
    QObject::connect(openOffline, &QAction::triggered, &window_,
                     [this] { window_.Document().OnOpenOffline(); });
    QMenu* view = menuBar->addMenu(CDIDoruviDlg::tr("&View"));
    debugModeAction_ = view->addAction(StringResource(res::IDS_DEBUG_MODE));
    debugModeAction_->setCheckable(true);
    // A click flips the check mark of a checkable action before this handler runs. Choosing the
    // item while the log is already shown would therefore clear the mark; ShowDebugLog() then
    // returns early, and setting the mark from the log's state puts it back. Setting it emits no
    // triggered(), so the handler does not start itself again.
    QObject::connect(debugModeAction_, &QAction::triggered, &window_, [this] {
        ShowDebugLog();
        debugModeAction_->setChecked(window_.Control(ctl::OperationLog)->isEnabled());
    });
    QObject::connect(
        view->addAction(CDIDoruviDlg::tr("EQ &Response")), &QAction::triggered, &window_, [this] {
            // The factory mode is read once, as the view is opened, whereas the connection is
            // passed as a function that can be asked again later.
            OpenEqResponseView({window_, ctl::EqFamily::Speaker, window_.FactoryMode(),
                                [this] { return window_.Connected(); }, window_.WindowPrompter()});
        });
    QMenu* help = menuBar->addMenu(CDIDoruviDlg::tr("&Help"));
    QObject::connect(help->addAction(StringResource(res::IDS_ABOUTBOX)), &QAction::triggered,
                     &window_, [this] { ShowAbout(); });
    window_.AttachMenuBar(menuBar);
}

void WindowCommands::ConnectButtons() {
    const std::pair<int, std::function<void()>> buttons[] = {
        {ctl::MicSetupButton, [this] { OnMicSetup(); }},
        {ctl::NetworkSetupButton, [this] { OnNetworkSetup(); }},
        {ctl::NetworkStatusButton, [this] { OnNetworkStatus(); }},
        {ctl::LoadFromFileButton, [this] { window_.Files().OnLoadFromFile(); }},
        {ctl::SaveToFileButton, [this] { window_.Files().OnSaveToFile(); }},
        {ctl::FactoryResetButton, [this] { window_.Files().OnFactoryReset(); }},
    };
    for (const auto& [button, run] : buttons) {
        // The connection keeps its own copy of `run`, so the table may go when this method
        // returns.
        QObject::connect(window_.Button(button), &QAbstractButton::clicked, &window_, run);
    }
}

void WindowCommands::ShowAbout() {
    CAboutDlg about(&window_);
    about.exec();
}

void WindowCommands::ShowDebugLog() {
    QWidget* logControl = window_.Control(ctl::OperationLog);
    // An enabled log control is the mark that the log is already shown. Without this return a
    // second call would make the window taller again.
    if (logControl->isEnabled()) {
        return;
    }
    const int h = logControl->height();
    const int gap = h / 2;
    // Five lines of log below the help line, unless the screen has no room for them: then the
    // log gets shorter (one line at the least), and the window keeps its layout on the screen.
    const int logHeight = std::max(h, std::min(5 * h, RoomBelowWindow() - 2 * gap));
    window_.setFixedSize(window_.width(), window_.height() + logHeight + 2 * gap);
    // QRect's bottom() is the last row inside the control, so the log starts one gap below its old
    // place; the window's growth covers the other gap as well.
    logControl->setGeometry(logControl->x(), logControl->geometry().bottom() + 1 + gap,
                            logControl->width(), logHeight);
    // Only after the new size is set, as the window's height is what this measures.
    KeepOnScreen();
    logControl->show();
    logControl->setEnabled(true);
    debugModeAction_->setChecked(true);
    window_.ShowWholeLog();
}

// How much taller the window may grow before its frame leaves the screen's available area.
int WindowCommands::RoomBelowWindow() const {
    const QScreen* shown = window_.screen();
    if (shown == nullptr) {
        // No screen sets no limit: the log gets its five lines. Half the maximum stays far from
        // overflow in the caller's sums.
        return std::numeric_limits<int>::max() / 2;
    }
    const int frame =
        window_.frameGeometry().height() - window_.height();  // title bar and borders, once shown
    // The window's present position is left out, since KeepOnScreen() can move it up afterwards.
    // The result is negative for a window already too tall, which the caller's minimum of one line
    // absorbs.
    return shown->availableGeometry().height() - frame - window_.height();
}

void WindowCommands::KeepOnScreen() {
    const QScreen* shown = window_.screen();
    if (shown == nullptr) {
        return;
    }
    const QRect available = shown->availableGeometry();
    const int frame = window_.frameGeometry().height() - window_.height();
    // pos() is the frame's corner, so this is the first row below the whole window. On a screen
    // with rows 0 to 1039, a window at 200 with a frame of 30 and a height of 900 ends at 1130,
    // and moves up by 90 to 110.
    const int bottom = window_.pos().y() + frame + window_.height();
    if (bottom > available.bottom() + 1) {
        window_.move(
            window_.pos().x(),
            std::max(available.top(), window_.pos().y() - (bottom - available.bottom() - 1)));
    }
}

void WindowCommands::Shutdown() {
    // Asked before anything is stopped: after a cancel the window goes on following its amplifier
    // as before.
    if (!window_.Files().PromptSaveBeforeExit()) {
        return;
    }
    window_.Follower().Stop();
    window_.done(QDialog::Accepted);
}

void WindowCommands::OnMicSetup() {
    CMicSetupDlg dialog(window_);
    window_.RunSecondaryDialog(dialog);
}

void WindowCommands::OnNetworkSetup() {
    CNetworkConfigDlg dialog(window_);
    window_.RunSecondaryDialog(dialog);
}

void WindowCommands::OnNetworkStatus() {
    CNetworkStatusDlg dialog(window_);
    window_.RunSecondaryDialog(dialog);
}

}  // namespace zell
