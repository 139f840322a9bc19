// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

#include "ui/eqview/EqBandControls.h"

class QCheckBox;
class QLabel;

namespace zell {

class EqResponsePlot;
class TemplateDialog;

// Where a response view takes its curves from: the window whose controls hold the equaliser.
struct EqViewSource {
    TemplateDialog& dialog;
    ctl::EqFamily equaliser;  // Speaker or Microphone
    bool factoryMode;         // the factory equaliser and the crossover can be shown too
    std::function<bool()> connected;
};

// A window of its own beside the dialog it shows: the combined response of an equaliser's five
// bands, each band faintly under it, computed from the controls' current positions and redrawn
// on every change of them. It reads nothing from the amplifier.
class EqResponseWindow : public QDialog {
    Q_OBJECT
public:
    explicit EqResponseWindow(EqViewSource source);

    EqResponsePlot& Plot() const { return *plot_; }
    QCheckBox* FactoryEqCheck() const { return showFactoryEq_; }
    QCheckBox* CrossoverCheck() const { return showCrossover_; }

    // Recomputes the curves from the controls now; changes of the controls do this by themselves
    // once the event that made them has been handled.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(const QList<QWidget*>& controls);
    void ScheduleRefresh() { refresh_.start(); }
    QString EqualiserName() const;

    EqViewSource source_;
    EqResponsePlot* plot_ = nullptr;
    QLabel* readout_ = nullptr;
    QCheckBox* showFactoryEq_ = nullptr;
    QCheckBox* showCrossover_ = nullptr;
    QTimer refresh_;
};

// Shows the response view of `source`, creating it only now, or brings the open one forward.
EqResponseWindow& OpenEqResponseView(const EqViewSource& source);

}  // namespace zell
