// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/AccessibleValueControl.h"

#include <QAccessibleValueInterface>

#include "protocol/ValueText.h"
#include "ui/access/ReadOnlyText.h"
#include "ui/access/SpokenSliderRole.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"

namespace zell {
namespace {

// Turns a control's integer positions into the numbers and texts of its value kind, and back. The
// subclasses supply kind, position and limits and carry out the changes through the private
// virtuals below; everything is read from the widget at each request, so nothing here needs
// updating when the control moves.
class AccessibleValueControl : public QAccessibleWidget,
                               public QAccessibleValueInterface,
                               public ReadOnlyText {
public:
    // The value text of the text interface stays reachable beside the accessible texts.
    using ReadOnlyText::text;
    AccessibleValueControl(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
            case QAccessible::ValueInterface:
                return static_cast<QAccessibleValueInterface*>(this);
            case QAccessible::TextInterface:
                return static_cast<QAccessibleTextInterface*>(this);
            default:
                return QAccessibleWidget::interface_cast(type);
        }
    }

    // The same text as the text interface gives, so a reader gets one wording whichever way it
    // asks.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? ShownText() : QAccessibleWidget::text(t);
    }

    // Numbers are in the unit of the value's text, not in positions. A control without a kind
    // reports its bare positions, with a step of 1.
    QVariant currentValue() const override { return NumberAt(Position()); }
    QVariant minimumValue() const override { return NumberAt(Lower()); }
    QVariant maximumValue() const override { return NumberAt(Upper()); }
    QVariant minimumStepSize() const override { return Kind() ? ValueNumberStep(*Kind()) : 1.0; }

    // The number is taken as if typed into the edit: out of range or not a number, it changes
    // nothing, just as the typed text would be dropped.
    void setCurrentValue(const QVariant& value) override {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        // Without a kind there are no rules to read a typed number by, so such a control can't be
        // set this way, though it can still be stepped.
        if (!isNumber || !Kind() || !widget()->isEnabled()) {
            return;
        }
        // Written with 'f' so that no exponent can appear, and with a decimal point in any locale:
        // -12 becomes "-12.0000". The view passed below points into `text`, which must stay alive
        // until CommitValue() returns.
        const QByteArray text = QString::number(number, 'f', 4).toLatin1();
        const std::optional<int> position = CommitValue(
            *Kind(), std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
            {Lower(), Upper()}, Lower());
        // An empty result means that the number was refused, and the control stays where it is.
        if (position) {
            MoveByUser(*position);
        }
    }

    // Increase and decrease are offered only while the control is enabled. doAction() checks
    // again, since the control may have been disabled after the names were read.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) {
            names << increaseAction() << decreaseAction();
        }
        return names;
    }

    void doAction(const QString& name) override {
        if (name == increaseAction() || name == decreaseAction()) {
            if (widget()->isEnabled()) {
                StepByUser(name == increaseAction() ? +1 : -1);
            }
            // Returns for a disabled control too, so that the two step actions never reach the
            // base class.
            return;
        }
        QAccessibleWidget::doAction(name);
    }

protected:
    // Empty without a kind, as there is then no format for the position.
    QString ShownText() const override {
        return Kind() ? QString::fromStdString(FormatValueText(*Kind(), Position(), Lower()))
                      : QString();
    }

private:
    double NumberAt(int position) const {
        return Kind() ? ValueNumber(*Kind(), position) : position;
    }

    // What a subclass must supply. Position(), Lower() and Upper() count in the control's own
    // positions, as does the argument of MoveByUser(); the conversion to numbers belongs to this
    // class alone. StepByUser() is given +1 or -1, a direction and not a distance.
    virtual std::optional<ValueKind> Kind() const = 0;
    virtual int Position() const = 0;
    virtual int Lower() const = 0;
    virtual int Upper() const = 0;
    virtual void MoveByUser(int position) = 0;
    virtual void StepByUser(int direction) = 0;
};

// The limits are the slider's minimum and maximum, read anew each time, so a changed range shows
// at once.
class AccessibleTrackBar final : public AccessibleValueControl {
public:
    explicit AccessibleTrackBar(TrackBar* slider)
        : AccessibleValueControl(slider, SPOKEN_SLIDER_ROLE) {}

private:
    TrackBar* Slider() const { return static_cast<TrackBar*>(widget()); }
    std::optional<ValueKind> Kind() const override { return Slider()->Kind(); }
    int Position() const override { return Slider()->Position(); }
    int Lower() const override { return Slider()->minimum(); }
    int Upper() const override { return Slider()->maximum(); }
    void MoveByUser(int position) override { Slider()->MoveByUser(position); }
    // Translated into the slider's single-step actions, so the slider decides how far one step
    // goes.
    void StepByUser(int direction) override {
        Slider()->StepByUser(direction > 0 ? QAbstractSlider::SliderSingleStepAdd
                                           : QAbstractSlider::SliderSingleStepSub);
    }
};

// Also reached through the spinner's edit, whose value interface forwards to this one. Changes
// made here thus serve both.
class AccessibleSpinner final : public AccessibleValueControl {
public:
    explicit AccessibleSpinner(UpDownSpinner* spinner)
        : AccessibleValueControl(spinner, QAccessible::SpinBox) {}

private:
    UpDownSpinner* Spinner() const { return static_cast<UpDownSpinner*>(widget()); }
    std::optional<ValueKind> Kind() const override { return Spinner()->Kind(); }
    int Position() const override { return Spinner()->Position(); }
    int Lower() const override { return Spinner()->Lower(); }
    int Upper() const override { return Spinner()->Upper(); }
    void MoveByUser(int position) override { Spinner()->MoveByUser(position); }
    void StepByUser(int direction) override { Spinner()->StepByUser(direction); }
};

}  // namespace

// The new object is handed to Qt's accessibility cache, which owns it from then on; the same holds
// for the spinner's below.
QAccessibleInterface* CreateAccessibleTrackBar(TrackBar* slider) {
    return new AccessibleTrackBar(slider);
}

QAccessibleInterface* CreateAccessibleSpinner(UpDownSpinner* spinner) {
    return new AccessibleSpinner(spinner);
}

}  // namespace zell
