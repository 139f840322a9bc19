// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's set-up, menu commands, keyboard conventions and shutdown.
#include "ui/main/CDIDoruviDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <limits>

#include "device/AmplifierSearch.h"
#include "offline/OfflineAmplifier.h"
#include "protocol/ChoiceScales.h"
#include "protocol/PositionScales.h"
#include "protocol/VolumeTaper.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "res/StringTable.h"
#include "ui/access/DescribeControls.h"
#include "ui/common/ChoiceNames.h"
#include "ui/common/ValueTextBinding.h"
#include "ui/controls/Prompter.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/eqview/EqResponseWindow.h"
#include "ui/files/FileActionTexts.h"
#include "ui/main/AppIcon.h"
#include "ui/main/CAboutDlg.h"
#include "ui/main/InputRows.h"
#include "ui/main/MainWindowValueControls.h"
#include "zell/BuildConfig.h"

namespace zell {
namespace {

// Initial equaliser bands of the speaker and factory rows: type, frequency, Q and boost/cut.
struct InitialBand {
    int type;
    int frequency;
    int q;
    int gain;
};
constexpr InitialBand INITIAL_BANDS[] = {
    {0, 100, 7, 0}, {1, 299, 10, 0}, {1, 894, 10, 0}, {1, 2675, 10, 0}, {2, 8000, 7, 0}};

struct InitialSpinner {
    int spinner;
    PositionRange range;
    int position;
};
constexpr InitialSpinner FACTORY_SPINNERS[] = {
    {ctl::StereoHpfSpinner, CROSSOVER_FREQUENCY_RANGE, 20},
    {ctl::LeftRightHpfSpinner, CROSSOVER_FREQUENCY_RANGE, 150},
    {ctl::SubLpfSpinner, CROSSOVER_FREQUENCY_RANGE, 150},
    {ctl::TwoPointOneHpfSpinner, CROSSOVER_FREQUENCY_RANGE, 20},
    {ctl::LeftRightLimiterSpinner, LIMITER_RANGE, 0},
    {ctl::SubLimiterSpinner, LIMITER_RANGE, 0},
};

// Page Up and Page Down move a volume slider by 6 dB, whatever stretch of the taper it is on.
void SetVolumePageSteps(TrackBar* slider) {
    slider->SetPageRule([slider](int position, int direction) {
        return SliderPagePosition(position, direction, slider->minimum(), slider->maximum());
    });
}

// A text of the string table in the user's language.
QString StringResource(const char* source) {
    return QCoreApplication::translate(res::STRING_TABLE_CONTEXT, source);
}

QString FormatCaption(const char* format) {
    // The translated format keeps the English one's conversions (the catalogue's test checks it).
    return QString::asprintf(StringResource(format).toUtf8().constData(), VERSION_MAJOR,
                             VERSION_MINOR, VERSION_BUILD);
}

}  // namespace

CDIDoruviDlg::CDIDoruviDlg(MainWindowServices services, bool factory, QWidget* parent)
    : TemplateDialog(res::MainDialogTemplate(), parent),
      services_(std::move(services)),
      log_(this),
      busyWait_(*this, services_.prompter, [this] { return deviceNotification.get(); }),
      writes_(
          *this, busyWait_,
          [this](const Exchange& exchange) { return RunTransfers(session.get(), exchange); },
          [this](const Exchange& exchange, bool ok) {
              log_.LogResult(ok, exchange.label, exchange.stepName);
          }),
      factoryMode(factory) {
    // A window of its own in the task bar, which can be minimised and closed; its size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    BuildMenu();
    setWindowIcon(AppIcon());
    SetUpCaption();
    SetIndicatorColour(0);
    if (factoryMode) {
        Edit(ctl::ModelNameEdit)->SetReadOnly(false);
        Edit(ctl::ModelNameEdit)->setMaxLength(12);
    }
    AssignValueKinds(*this, MainWindowValueKind);
    SetUpControls();
    confirmedValues_ = new ConfirmedValues(
        *this, [this](const std::vector<int>& ids) { ShowRestoredValues(ids); });
    MakeRoomForTexts();  // now that the lists hold their choices
    PlaceScaleMarks();
    Control(ctl::OperationLog)->setEnabled(false);
    Control(ctl::OperationLog)->hide();
    connected = false;
    EnableChildControls();
    if (!factoryMode) {
        HideFactoryColumn();
    }
    ConnectHandlers();
    devicePath.clear();
    if (services_.registerDeviceNotification) {
        deviceNotification = services_.registerDeviceNotification(*this);
    }
    if (deviceNotification) {
        // A child of the watcher, so that holding its events back holds the answers back too.
        search_ = new AmplifierSearch(services_.platform, deviceNotification.get());
        connect(search_, &AmplifierSearch::searched, this, &CDIDoruviDlg::OnAmplifierSearched);
    }
    // A file that cannot be opened has been reported: the window then looks for an amplifier.
    // The window shows with the amplifier's values, found before it shows.
    if (services_.offlineFile.isEmpty() || !OpenOffline(services_.offlineFile)) {
        FollowAmplifier(DeviceEvent{DeviceEvent::Arrival, {}});
    }
    Slider(ctl::MasterVolumeSlider)->setFocus();
    hoverHelp_ = InstallHoverHelp(*this, *this);
    DescribeControls(*this, factoryMode);
    if (offline_) {
        ShowOfflineState();  // the indicator's description then says what its grey stands for
    }
}

CDIDoruviDlg::~CDIDoruviDlg() = default;

void CDIDoruviDlg::BuildMenu() {
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(tr("&File"));
    QAction* openOffline = file->addAction(FileActionText(OPEN_OFFLINE_MENU_ITEM));
    openOffline->setShortcut(QKeySequence::Open);
    connect(openOffline, &QAction::triggered, this, [this] { OnOpenOffline(); });
    QMenu* view = menuBar->addMenu(tr("&View"));
    debugModeAction_ = view->addAction(StringResource(res::IDS_DEBUG_MODE));
    debugModeAction_->setCheckable(true);
    connect(debugModeAction_, &QAction::triggered, this, [this] {
        OnSysCommand(IDM_DEBUG_MODE);
        debugModeAction_->setChecked(Control(ctl::OperationLog)->isEnabled());
    });
    connect(view->addAction(tr("EQ &Response")), &QAction::triggered, this, [this] {
        OpenEqResponseView({*this, ctl::EqFamily::Speaker, factoryMode,
                            [this] { return connected; }, WindowPrompter()});
    });
    QMenu* help = menuBar->addMenu(tr("&Help"));
    connect(help->addAction(StringResource(res::IDS_ABOUTBOX)), &QAction::triggered, this,
            [this] { OnSysCommand(IDM_ABOUTBOX); });
    AttachMenuBar(menuBar);
}

void CDIDoruviDlg::SetUpCaption() {
    baseCaption = FormatCaption(res::IDS_CAPTION);
    firmwareCaption = FormatCaption(res::IDS_FIRMWARE_CAPTION);
    setWindowTitle(baseCaption);
}

// The speaker and factory rows start alike.
void CDIDoruviDlg::SetUpEqRow(ctl::EqBand band) {
    const ctl::EqRowIds& row = ctl::EqRow(band.family, band.band);
    const InitialBand& initial = INITIAL_BANDS[band.band - 1];
    FillChoiceList(DropDown(row.type), EQ_TYPE_NAMES);
    DropDown(row.type)->setCurrentIndex(initial.type);
    const InitialSpinner spinners[] = {{row.frequency, EQ_FREQUENCY_RANGE, initial.frequency},
                                       {row.q, EQ_Q_RANGE, initial.q},
                                       {row.gain, EQ_GAIN_RANGE, initial.gain}};
    for (const InitialSpinner& s : spinners) {
        Spinner(s.spinner)->SetRange(s.range.lower, s.range.upper);
        SetSpinnerAndRefresh(s.spinner, s.position);
    }
}

void CDIDoruviDlg::SetUpControls() {
    TrackBar* master = Slider(ctl::MasterVolumeSlider);
    SetVolumePageSteps(master);
    master->setRange(MASTER_VOLUME_SLIDER_RANGE.lower, MASTER_VOLUME_SLIDER_RANGE.upper);
    master->SetTicks({MASTER_VOLUME_TICKS.begin(), MASTER_VOLUME_TICKS.end()});
    master->SetPosition(MASTER_VOLUME_START_POSITION);
    UpdateValueText(ctl::MasterVolumeSlider);
    for (int band = 1; band <= ctl::EQ_BAND_COUNT; ++band) {
        SetUpEqRow({ctl::EqFamily::Speaker, band});
    }
    for (const InputRow& row : INPUT_ROWS) {
        Slider(row.slider)
            ->setRange(INPUT_VOLUME_SLIDER_RANGE.lower, INPUT_VOLUME_SLIDER_RANGE.upper);
        Slider(row.slider)->SetPosition(INPUT_VOLUME_START_POSITION);
        SetVolumePageSteps(Slider(row.slider));
        UpdateValueText(row.slider);
    }
    Spinner(ctl::DelaySpinner)->SetRange(DELAY_RANGE.lower, DELAY_RANGE.upper);
    SetSpinnerAndRefresh(ctl::DelaySpinner, 0);
    Spinner(ctl::SubwooferLevelSpinner)
        ->SetRange(SUBWOOFER_LEVEL_RANGE.lower, SUBWOOFER_LEVEL_RANGE.upper);
    SetSpinnerAndRefresh(ctl::SubwooferLevelSpinner, 0);
    Button(ctl::StereoRadio)->setChecked(true);
    EnableSubwooferRow(false);
    SetUpFactoryColumn();
}

void CDIDoruviDlg::SetUpFactoryColumn() {
    QComboBox* speakers = DropDown(ctl::SpeakerSelectList);
    speakers->clear();
    speakers->addItems({tr("Left/Right"), tr("Subwoofer")});
    speakers->setCurrentIndex(0);
    for (int band = 1; band <= ctl::EQ_BAND_COUNT; ++band) {
        SetUpEqRow({ctl::EqFamily::Factory, band});
    }
    FillChoiceList(DropDown(ctl::CrossoverTypeList), CROSSOVER_TYPE_NAMES);
    DropDown(ctl::CrossoverTypeList)->setCurrentIndex(0);
    for (const InitialSpinner& s : FACTORY_SPINNERS) {
        Spinner(s.spinner)->SetRange(s.range.lower, s.range.upper);
        SetSpinnerAndRefresh(s.spinner, s.position);
    }
    Button(ctl::InvertSubPhaseCheck)->setChecked(false);
}

void CDIDoruviDlg::HideFactoryColumn() {
    const int factoryLeft = Control(ctl::FactoryEqGroup)->x();
    for (QWidget* control : Controls()) {
        if (control->x() >= factoryLeft) {
            control->setEnabled(false);
            control->hide();
        }
    }
    const QRect factory = Control(ctl::FactoryEqGroup)->geometry();
    const QRect inputs = Control(ctl::InputConfigurationGroup)->geometry();
    setFixedSize(width() - (factory.right() - inputs.right()), height());
    if (auto* bar = findChild<QMenuBar*>()) {
        bar->setFixedWidth(width());
    }
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void CDIDoruviDlg::OnSysCommand(int command) {
    switch (command & 0xFFF0) {
        case IDM_ABOUTBOX:
            ShowAbout();
            return;
        case IDM_DEBUG_MODE:
            ShowDebugLog();
            return;
        case SC_SIZE:
            return;
        case SC_CLOSE:
            Shutdown();
            return;
        default:
            return;
    }
}

void CDIDoruviDlg::ShowAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CDIDoruviDlg::ShowDebugLog() {
    QWidget* logControl = Control(ctl::OperationLog);
    if (logControl->isEnabled()) {
        return;
    }
    const int h = logControl->height();
    const int gap = h / 2;
    // Five lines of log below the help line, unless the screen has no room for them: then the
    // log gets shorter (one line at the least), and the window keeps its layout on the screen.
    const int logHeight = std::max(h, std::min(5 * h, RoomBelowWindow() - 2 * gap));
    setFixedSize(width(), height() + logHeight + 2 * gap);
    logControl->setGeometry(logControl->x(), logControl->geometry().bottom() + 1 + gap,
                            logControl->width(), logHeight);
    KeepOnScreen();
    logControl->show();
    logControl->setEnabled(true);
    debugModeAction_->setChecked(true);
    ShowLogText(log_.Text(), log_.LineCount() - 1);
}

// How much taller the window may grow before its frame leaves the screen's available area.
int CDIDoruviDlg::RoomBelowWindow() const {
    const QScreen* shown = screen();
    if (shown == nullptr) {
        return std::numeric_limits<int>::max() / 2;
    }
    const int frame = frameGeometry().height() - height();  // title bar and borders, once shown
    return shown->availableGeometry().height() - frame - height();
}

void CDIDoruviDlg::KeepOnScreen() {
    const QScreen* shown = screen();
    if (shown == nullptr) {
        return;
    }
    const QRect available = shown->availableGeometry();
    const int frame = frameGeometry().height() - height();
    const int bottom = pos().y() + frame + height();
    if (bottom > available.bottom() + 1) {
        move(pos().x(), std::max(available.top(), pos().y() - (bottom - available.bottom() - 1)));
    }
}

void CDIDoruviDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Enter commits the focused edit: the focus leaves it and comes straight back.
            QWidget* focused = focusWidget();
            setFocus(Qt::OtherFocusReason);
            if (focused != nullptr && focused->isEnabled()) {
                focused->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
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
    OnSysCommand(SC_CLOSE);
}

void CDIDoruviDlg::Shutdown() {
    if (!PromptSaveBeforeExit()) {
        return;
    }
    deviceNotification.reset();
    if (session) {
        session->Close();
        session.reset();
    }
    done(QDialog::Accepted);
}

int CDIDoruviDlg::RunSecondaryDialog(QDialog& dialog) {
    openDialog = &dialog;
    const int result = dialog.exec();
    openDialog = nullptr;
    return result;
}

void CDIDoruviDlg::ShowHelpText(const QString& text) {
    Label(ctl::HelpLine)->setText(text);
}

}  // namespace zell
