// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqViewAccessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "eq/ResponseCurve.h"
#include "ui/eqview/EqBandHandle.h"
#include "ui/eqview/EqReadout.h"

namespace zell {
namespace {

// A read-only slider over the frequency axis: its value is the frequency, its value text what
// the widget says of it.
class AccessibleFrequencySlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleFrequencySlider(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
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
        switch (t) {
            case QAccessible::Name:
                return Handle()->Title();
            case QAccessible::Value:
                return Handle()->ValueText();
            default:
                return AccessibleFrequencySlider::text(t);
        }
    }
    QVariant currentValue() const override { return Handle()->Band().frequency; }

private:
    EqBandHandle* Handle() const { return static_cast<EqBandHandle*>(widget()); }
};

class AccessibleReadout final : public AccessibleFrequencySlider {
public:
    explicit AccessibleReadout(EqReadout* readout) : AccessibleFrequencySlider(readout) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Readout()->Spoken() : AccessibleFrequencySlider::text(t);
    }
    QVariant currentValue() const override { return Readout()->Frequency().value_or(0.0); }
    QAccessible::State state() const override {
        QAccessible::State state = AccessibleFrequencySlider::state();
        state.readOnly = true;
        return state;
    }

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
