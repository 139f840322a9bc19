// SPDX-License-Identifier: GPL-3.0-or-later
// The main window assembles its parts, keeps its keyboard conventions and shows the log.
#include "ui/main/CDIDoruviDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "ui/access/DescribeControls.h"
#include "ui/common/ValueEditing.h"
#include "ui/common/ValueTextBinding.h"
#include "ui/controls/Prompter.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/ValueEdit.h"
#include "ui/main/AppIcon.h"
#include "ui/main/ConnectionFollower.h"
#include "ui/main/EditingSurface.h"
#include "ui/main/FileCommands.h"
#include "ui/main/MainWindowValueControls.h"
#include "ui/main/OfflineDocument.h"
#include "ui/main/ScreenFit.h"
#include "ui/main/WindowCaption.h"
#include "ui/main/WindowCommands.h"

namespace zell {
namespace {

// Disables and hides every control at or right of the factory column's left edge, then makes
// the window narrower by the column's width and centres it on the screen.
void HideFactoryColumn(CDIDoruviDlg& window) {
    const int factoryLeft = window.Control(ctl::FactoryEqGroup)->x();
    for (QWidget* control : window.Controls()) {
        if (control->x() >= factoryLeft) {
            control->setEnabled(false);
            control->hide();
        }
    }
    const QRect factory = window.Control(ctl::FactoryEqGroup)->geometry();
    const QRect inputs = window.Control(ctl::InputConfigurationGroup)->geometry();
    window.setFixedSize(window.width() - (factory.right() - inputs.right()), window.height());
    if (auto* bar = window.findChild<QMenuBar*>()) {
        bar->setFixedWidth(window.width());
    }
    if (const QScreen* screen = window.screen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
}

}  // namespace

CDIDoruviDlg::CDIDoruviDlg(MainWindowServices services, bool factory, QWidget* parent)
    : TemplateDialog(res::MainDialogTemplate(), parent),
      services_(std::move(services)),
      factoryMode_(factory),
      log_(this),
      busyWait_(*this, services_.prompter,
                [this] { return follower_ ? follower_->DeviceNotification() : nullptr; }),
      writes_(
          *this, busyWait_,
          [this](const Exchange& exchange) { return RunTransfers(Session(), exchange); },
          [this](const Exchange& exchange, bool ok) {
              log_.LogResult(ok, exchange.label, exchange.stepName);
          }),
      surface_(std::make_unique<EditingSurface>(*this)),
      document_(std::make_unique<OfflineDocument>(*this)),
      follower_(std::make_unique<ConnectionFollower>(*this, services_.platform)),
      commands_(std::make_unique<WindowCommands>(*this)),
      files_(std::make_unique<FileCommands>(*this)) {
    // A window of its own in the task bar, which can be minimised and closed; its size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    commands_->BuildMenu();
    setWindowIcon(AppIcon());
    setWindowTitle(ToolCaption());
    follower_->ShowIndicator(ConnectionIndicatorState::NotConnected);
    if (factoryMode_) {
        Edit(ctl::ModelNameEdit)->SetReadOnly(false);
        Edit(ctl::ModelNameEdit)->setMaxLength(12);
    }
    AssignValueKinds(*this, MainWindowValueKind);
    surface_->SetUp();
    MakeRoomForTexts();  // now that the lists hold their choices
    PlaceScaleMarks();
    Control(ctl::OperationLog)->setEnabled(false);
    Control(ctl::OperationLog)->hide();
    surface_->EnableControls();
    if (!factoryMode_) {
        HideFactoryColumn(*this);
    }
    // Before the focus is given: moving a control into the scroll area takes the focus from it.
    FitToScreen(*this, {Control(ctl::OperationLog), Control(ctl::HelpLine)});
    surface_->ConnectHandlers();
    commands_->ConnectButtons();
    if (services_.registerDeviceNotification) {
        follower_->Watch(services_.registerDeviceNotification(*this));
    }
    // A file that cannot be opened has been reported: the window then looks for an amplifier.
    if (services_.offlineFile.isEmpty() || !OpenOffline(services_.offlineFile)) {
        follower_->Start();
    }
    Slider(ctl::MasterVolumeSlider)->setFocus();
    hoverHelp_ = new HoverHelp(
        *this, factoryMode_, [this](const QString& text) { ShowHelpText(text); },
        [this] { return Offline(); });
    DescribeControls(*this, factoryMode_);
    if (CDIDoruviDlg::Offline()) {      // named: no override is called while the window is built
        document_->ShowOfflineState();  // the indicator's description then says what its grey
                                        // stands for
    }
}

CDIDoruviDlg::~CDIDoruviDlg() = default;

bool CDIDoruviDlg::OnDeviceChange(const DeviceEvent& event) {
    return follower_->OnDeviceChange(event);
}

bool CDIDoruviDlg::OpenOffline(const QString& path) {
    return document_->Open(path);
}

bool CDIDoruviDlg::Offline() const {
    return document_->Amplifier() != nullptr;
}

CAudioControllerHid* CDIDoruviDlg::Session() const {
    return follower_->Session();
}

bool CDIDoruviDlg::HasUsbInput() const {
    return follower_->HasUsbInput();
}

bool CDIDoruviDlg::Connected() const {
    return follower_->Connected();
}

const std::string& CDIDoruviDlg::DevicePath() const {
    return follower_->DevicePath();
}

void CDIDoruviDlg::Write(const Exchange& exchange) {
    surface_->Write(exchange);
}

void CDIDoruviDlg::WriteFor(const Exchange& exchange, ConfirmedValues* confirmed) {
    writes_.Write(exchange, confirmed);
}

void CDIDoruviDlg::ReadAllSettings() {
    const ReadResult result = surface_->ReadSettingsIntoControls();
    log_.LogResult(result.ok, GET_ALL_SETTINGS, result.stepName);
}

int CDIDoruviDlg::RunSecondaryDialog(QDialog& dialog) {
    openDialog_ = &dialog;
    const int result = dialog.exec();
    openDialog_ = nullptr;
    return result;
}

void CDIDoruviDlg::EndOpenDialog() {
    if (!openDialog_.isNull()) {
        openDialog_->reject();
    }
}

void CDIDoruviDlg::ShowHelpText(const QString& text) {
    Label(ctl::HelpLine)->setText(text);
}

void CDIDoruviDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            CommitFocusedEdit(*this);
            return;
        case Qt::Key_Escape:
            return;
        default:
            TemplateDialog::keyPressEvent(event);
    }
}

void CDIDoruviDlg::reject() {
    // Escape does nothing here; the window closes only through its close command.
}

void CDIDoruviDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    // An action waiting for a busy amplifier still uses the session; its dialog, which takes the
    // window over a moment later, says why the window cannot close now.
    if (busyWait_.Waiting()) {
        return;
    }
    commands_->Shutdown();
}

void CDIDoruviDlg::ShowWholeLog() {
    ShowLogText(log_.Text(), log_.LineCount() - 1);
}

void CDIDoruviDlg::ShowLogText(const std::string& text, int scrollLines) {
    // Hidden until Debug mode shows it, whole, from the log itself: laying its text out for
    // every write (a dragged EQ handle writes a hundred times a second) would cost the window's
    // thread for nothing seen.
    if (!IsLogEnabled()) {
        return;
    }
    auto* logControl = qobject_cast<QPlainTextEdit*>(Control(ctl::OperationLog));
    QString shown = QString::fromUtf8(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    logControl->setPlainText(shown);
    // The view starts at the first line and moves down by `scrollLines`, so the newest line
    // stands at the top of the view with room below it for the next ones.
    logControl->verticalScrollBar()->setValue(scrollLines);
}

bool CDIDoruviDlg::IsLogEnabled() const {
    return Control(ctl::OperationLog)->isEnabled();
}

void CDIDoruviDlg::ShowWarning(const std::string& line) {
    services_.prompter.ShowMessage(this, QString::fromUtf8(line), MessageIcon::Warning,
                                   MessageButtons::Ok, MessageResult::Ok);
}

}  // namespace zell
