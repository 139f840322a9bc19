// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/TemplateDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "ui/access/AccessibleFactory.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Ipv4AddressField.h"
#include "ui/controls/StatusIndicator.h"
#include "ui/controls/TextRoom.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"

namespace zell {

using res::ControlKind;
using res::ControlTemplate;

namespace {

// Builds a dialog's child widgets from the rows of a template and keeps them in two views:
// ordered_ holds the whole set in creation order, controls_ finds the ones with an id of their
// own. The constructor runs each row through CreateControl, which creates the widget, converts its
// geometry to pixels and tags it with dynamic properties. Later steps read those tags instead of
// the template: MakeRoomForTexts, PlaceScaleMarks and IdOf. Layout changes work on ordered_, so a
// widget left out of it would stay behind when the others move.
constexpr const char* kControlIdProperty = "zellControlId";
// Holds a TextSide as an int. Scale marks don't get it, which is how MakeRoomForTexts knows to
// pass over them.
constexpr const char* kTextSideProperty = "zellTextSide";

bool HasFlag(const ControlTemplate& row, res::ControlFlag flag) {
    return (row.flags & flag) != 0;
}

// Gives the horizontal half only; callers add the vertical flag. CentreText is tested first, so it
// wins over RightText when a row has both, and SideOf keeps the same precedence.
Qt::Alignment TextAlignment(const ControlTemplate& row) {
    if (HasFlag(row, res::CentreText)) {
        return Qt::AlignHCenter;
    }
    return HasFlag(row, res::RightText) ? Qt::AlignRight : Qt::AlignLeft;
}

// A template's text in the user's language: in the window's own context, or in the context of
// the rows several windows share. Slider scale marks are numbers and stay as they are.
QString TranslatedText(const char* context, const ControlTemplate& row) {
    if (row.text == nullptr || *row.text == '\0') {
        return {};
    }
    if (HasFlag(row, res::ScaleMark)) {
        return QString::fromUtf8(row.text);
    }
    // translate() hands back the source text when the context has no entry, so an unchanged result
    // is the cue to try the shared context. A text found in neither one appears untranslated.
    const QString own = QCoreApplication::translate(context, row.text);
    return own != QLatin1String(row.text)
               ? own
               : QCoreApplication::translate(res::EQ_TABLE_CONTEXT, row.text);
}

QWidget* CreateWidget(const ControlTemplate& row, const QString& text, QWidget* parent) {
    switch (row.kind) {
        case ControlKind::GroupBox:
            return new QGroupBox(text, parent);
        case ControlKind::Label: {
            auto* label = new QLabel(text, parent);
            label->setAlignment(TextAlignment(row) | Qt::AlignTop);
            return label;
        }
        case ControlKind::Edit: {
            auto* edit = new ValueEdit(parent);
            edit->setAlignment(TextAlignment(row) | Qt::AlignVCenter);
            if (HasFlag(row, res::ReadOnly)) {
                edit->SetReadOnly(true);
            }
            return edit;
        }
        case ControlKind::MultiLineLog: {
            auto* log = new QPlainTextEdit(parent);
            log->setReadOnly(true);
            log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            log->setLineWrapMode(QPlainTextEdit::NoWrap);
            // Lets the view scroll until the last line is at its top, not only to its bottom.
            log->setCenterOnScroll(true);
            return log;
        }
        case ControlKind::HelpLine: {
            auto* line = new QLabel(parent);
            line->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            line->setIndent(4);
            return line;
        }
        case ControlKind::Indicator:
            return new StatusIndicator(parent);
        case ControlKind::Slider:
            return new TrackBar(parent);
        case ControlKind::Spinner:
            return new UpDownSpinner(parent);
        case ControlKind::DropDown:
            return new DropDownList(parent);
        case ControlKind::CheckBox:
            return new QCheckBox(text, parent);
        case ControlKind::RadioButton: {
            // Tab enters a group of radio buttons at the checked one, as on every desktop; the
            // arrow keys move on from there.
            auto* radio = new QRadioButton(text, parent);
            radio->setFocusPolicy(Qt::ClickFocus);
            // In an exclusive group, checking one button unchecks another and toggled fires on
            // both, so the tab stop moves along with the check mark.
            QObject::connect(radio, &QAbstractButton::toggled, radio, [radio](bool checked) {
                radio->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
            });
            return radio;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: {
            auto* button = new QPushButton(text, parent);
            // Inside a QDialog push buttons are auto-default unless told otherwise, and Enter
            // would then press whichever of them has the focus. With this off, Enter stays with
            // the template's DefaultButton.
            button->setAutoDefault(false);
            button->setDefault(row.kind == ControlKind::DefaultButton);
            return button;
        }
        case ControlKind::Ipv4Address:
            return new Ipv4AddressField(parent);
        case ControlKind::Icon: {
            auto* icon = new QLabel(parent);
            icon->setAlignment(Qt::AlignCenter);
            return icon;
        }
    }
    // Reached only by a kind that matches no case; a plain widget keeps callers free of null
    // checks.
    return new QWidget(parent);
}

// The side a control's text grows towards: push buttons centre theirs, check boxes, radio
// buttons and group box captions start at the left, labels follow their template.
TextSide SideOf(const ControlTemplate& row) {
    if (row.kind == ControlKind::PushButton || row.kind == ControlKind::DefaultButton ||
        HasFlag(row, res::CentreText)) {
        return TextSide::Centre;
    }
    return HasFlag(row, res::RightText) ? TextSide::Right : TextSide::Left;
}

}  // namespace

// The rows' order matters, because a spinner attaches to the control created just before it. The
// pixel size has to be set before MakeRoomForTexts, which takes width() as the limit for widening.
TemplateDialog::TemplateDialog(const res::DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent),
      units_(font()),
      templateId_(dialogTemplate.resourceId),
      textContext_(dialogTemplate.textContext) {
    InstallAccessibleControls();
    // The window's size is fixed: its title bar offers neither maximising nor help, only closing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QCoreApplication::translate(textContext_, dialogTemplate.caption));
    for (const ControlTemplate& row : dialogTemplate.controls) {
        QWidget* widget = CreateControl(row);
        // Static texts share one id, and a scale mark carries its slider's id; registering either
        // would let it replace another entry in controls_.
        if (row.id != res::IDC_STATIC && !HasFlag(row, res::ScaleMark)) {
            controls_.insert(row.id, widget);
            widget->setProperty(kControlIdProperty, row.id);
        }
        // Appended only after CreateControl returns, so that while a spinner is being made
        // ordered_.last() is still the edit before it.
        ordered_.append(widget);
    }
    setFixedSize(units_.X(dialogTemplate.width), units_.Y(dialogTemplate.height));
    MakeRoomForTexts();
}

TemplateDialog::~TemplateDialog() {
    // The controls outlive the dialog's own part: while they are destroyed they still lose the
    // focus and emit signals, which must no longer reach the handlers of a dialog that is gone.
    for (QWidget* control : std::as_const(ordered_)) {
        // Cuts only connections that end at this dialog; a control's connections to itself stay.
        // ordered_ holds plain pointers, so no template control may be deleted ahead of the
        // dialog.
        QObject::disconnect(control, nullptr, this, nullptr);
    }
}

QWidget* TemplateDialog::CreateControl(const ControlTemplate& row) {
    QWidget* widget = CreateWidget(row, TranslatedText(textContext_, row), this);
    widget->setGeometry(units_.ToPixels(row.x, row.y, row.width, row.height));
    if (HasFlag(row, res::Hidden)) {
        // An explicit hide survives the showing of the dialog, so the control stays hidden until
        // code shows it.
        widget->hide();
    }
    if (HasFlag(row, res::NoTabStop)) {
        // Takes the control out of the Tab order but leaves it clickable. One that took no focus
        // at all must not start to.
        widget->setFocusPolicy(widget->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
    }
    if (row.kind == ControlKind::Spinner) {
        // An up-down control sits inside the right edge of the edit before it and takes its
        // width from that edit.
        auto* spinner = static_cast<UpDownSpinner*>(widget);
        auto* buddy = qobject_cast<ValueEdit*>(ordered_.isEmpty() ? nullptr : ordered_.last());
        if (buddy != nullptr) {
            QRect edit = buddy->geometry();
            const int width = spinner->sizeHint().width();
            // For an edit at x 100 and 60 wide, right() is 159; a spinner 16 wide goes to x 144
            // and the edit shrinks to 44, covering 100 to 143, so the two touch without
            // overlapping.
            spinner->setGeometry(edit.right() - width + 1, edit.top(), width, edit.height());
            edit.setWidth(edit.width() - width);
            buddy->setGeometry(edit);
            spinner->SetBuddy(buddy);
        }
    }
    if (HasFlag(row, res::ScaleMark)) {
        // In a scale mark's row the id names the slider and x is a slider position, so the
        // geometry set above is provisional until PlaceScaleMarks runs.
        widget->setProperty("scaleSlider", row.id);
        widget->setProperty("scalePosition", static_cast<int>(row.x));
    } else {
        widget->setProperty(kTextSideProperty, static_cast<int>(SideOf(row)));
    }
    return widget;
}

void TemplateDialog::MakeRoomForTexts() {
    int grown = 0;
    for (QWidget* widget : std::as_const(ordered_)) {
        const QVariant side = widget->property(kTextSideProperty);
        if (side.isValid()) {
            // The window is resized only after the loop, so the width gained so far is added here;
            // otherwise later controls would be checked against an outdated right edge.
            grown += MakeRoomForText(widget, static_cast<TextSide>(side.toInt()), ordered_,
                                     width() + grown);
        }
    }
    if (grown == 0) {
        return;
    }
    setFixedSize(width() + grown, height());
    // Sliders may have moved or stretched, which shifts the pixels their marks belong to.
    PlaceScaleMarks();
    // The menu bar isn't in ordered_, so opening up the layout doesn't widen it.
    if (auto* menuBar = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        menuBar->setGeometry(0, 0, width(), menuBar->height());
    }
}

// Each call moves the controls down again, so attach one menu bar once. With a bar 22 high, a
// control at y 10 ends up at y 32.
void TemplateDialog::AttachMenuBar(QMenuBar* menuBar) {
    const int height = menuBar->sizeHint().height();
    for (QWidget* widget : ordered_) {
        widget->move(widget->x(), widget->y() + height);
    }
    setFixedSize(width(), this->height() + height);
    menuBar->setGeometry(0, 0, width(), height);
}

void TemplateDialog::PlaceScaleMarks() {
    for (QWidget* widget : ordered_) {
        if (!IsScaleMark(widget)) {
            continue;
        }
        const QVariant sliderId = widget->property("scaleSlider");
        const TrackBar* slider = Slider(sliderId.toInt());
        if (slider == nullptr) {
            continue;
        }
        const int centre = slider->PixelForPosition(widget->property("scalePosition").toInt());
        const int width = widget->sizeHint().width();
        // Slider and mark are both children of the dialog, so their x values compare directly. A
        // centre of 100 and a width of 15 put the mark at x 93, covering 93 to 107.
        widget->setGeometry(centre - width / 2, widget->y(), width, widget->height());
    }
}

bool TemplateDialog::IsScaleMark(const QWidget* widget) {
    return widget->property("scaleSlider").isValid();
}

// As in the other typed getters, an unknown id gives a null Control, which qobject_cast passes on
// as null.
TrackBar* TemplateDialog::Slider(int id) const {
    return qobject_cast<TrackBar*>(Control(id));
}
UpDownSpinner* TemplateDialog::Spinner(int id) const {
    return qobject_cast<UpDownSpinner*>(Control(id));
}
ValueEdit* TemplateDialog::Edit(int id) const {
    return qobject_cast<ValueEdit*>(Control(id));
}
QComboBox* TemplateDialog::DropDown(int id) const {
    return qobject_cast<QComboBox*>(Control(id));
}
// Covers push buttons, check boxes and radio buttons alike.
QAbstractButton* TemplateDialog::Button(int id) const {
    return qobject_cast<QAbstractButton*>(Control(id));
}
Ipv4AddressField* TemplateDialog::AddressField(int id) const {
    return qobject_cast<Ipv4AddressField*>(Control(id));
}
// Also finds help lines and icons, which are created as QLabel too.
QLabel* TemplateDialog::Label(int id) const {
    return qobject_cast<QLabel*>(Control(id));
}

std::optional<int> TemplateDialog::IdOf(const QWidget* widget) const {
    // Ids are unique only within one dialog, so a tagged widget in another window must not be
    // taken for one of this dialog's controls.
    if (widget == nullptr || widget->window() != this) {
        return std::nullopt;
    }
    const QVariant id = widget->property(kControlIdProperty);
    if (!id.isValid()) {
        return std::nullopt;
    }
    return id.toInt();
}

}  // namespace zell
