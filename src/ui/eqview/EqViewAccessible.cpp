// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqViewAccessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "eq/ResponseCurve.h"
#include "ui/access/ReadOnlyText.h"
#include "ui/access/SpokenSliderRole.h"
#include "ui/eqview/EqBandHandle.h"
#include "ui/eqview/EqReadout.h"

namespace zell {
namespace {

// A slider over the frequency axis: its value is the frequency, its value text what the widget
// says of it, read through the text interface and presented as the window's own sliders are, so
// that a reader speaks "1.02 kHz, +3.5 dB" rather than a bare number.
class AccessibleFrequencySlider : public QAccessibleWidget,
                                  public QAccessibleValueInterface,
                                  public ReadOnlyText {
public:
    // The value text of the text interface stays reachable beside the accessible texts.
    using ReadOnlyText::text;
    explicit AccessibleFrequencySlider(QWidget* widget)
        : QAccessibleWidget(widget, SPOKEN_SLIDER_ROLE) {}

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

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? ShownText() : QAccessibleWidget::text(t);
    }

    QVariant minimumValue() const override { return eq::RESPONSE_LOWEST_HZ; }
    QVariant maximumValue() const override { return eq::RESPONSE_HIGHEST_HZ; }
    QVariant minimumStepSize() const override { return 1.0; }
    // The handle moves with its keys and the readout with the plot's cursor; a number set from
    // outside would skip the band's steps.
    void setCurrentValue(const QVariant& /*value*/) override {}
};

class AccessibleBandHandle final : public AccessibleFrequencySlider {
public:
    explicit AccessibleBandHandle(EqBandHandle* handle) : AccessibleFrequencySlider(handle) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Handle()->Title() : AccessibleFrequencySlider::text(t);
    }
    QVariant currentValue() const override { return Handle()->Band().frequency; }

protected:
    QString ShownText() const override { return Handle()->ValueText(); }

private:
    EqBandHandle* Handle() const { return static_cast<EqBandHandle*>(widget()); }
};

class AccessibleReadout final : public AccessibleFrequencySlider {
public:
    explicit AccessibleReadout(EqReadout* readout) : AccessibleFrequencySlider(readout) {}

    QVariant currentValue() const override { return Readout()->Frequency().value_or(0.0); }
    QAccessible::State state() const override {
        QAccessible::State state = AccessibleFrequencySlider::state();
        state.readOnly = true;
        return state;
    }

protected:
    QString ShownText() const override { return Readout()->Spoken(); }

private:
    EqReadout* Readout() const { return static_cast<EqReadout*>(widget()); }
};

QAccessibleInterface* CreateAccessibleEqView(const QString& className, QObject* object) {
    if (className == QLatin1String(EqBandHandle::staticMetaObject.className())) {
        return new AccessibleBandHandle(static_cast<EqBandHandle*>(object));
    }
    if (className == QLatin1String(EqReadout::staticMetaObject.className())) {
        return new AccessibleReadout(static_cast<EqReadout*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleEqView() {
    QAccessible::removeFactory(CreateAccessibleEqView);
    QAccessible::installFactory(CreateAccessibleEqView);
}

}  // namespace zell
