// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "eq/ResponseCurve.h"
#include "ui/eqview/EqBandControls.h"

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace zell {

class EqReadout;
class EqResponsePlot;
struct FitOutcome;
struct PlotCurve;
class Prompter;
class TemplateDialog;

// Each band's curve as last computed, kept while the band stays: a dragged handle changes one.
using BandCurveCache =
    std::array<std::optional<std::pair<EqBandRecord, std::vector<eq::ResponsePoint>>>,
               ctl::EQ_BAND_COUNT>;

// Where a response view takes its curves from: the window whose controls hold the equaliser.
struct EqViewSource {
    TemplateDialog& dialog;
    ctl::EqFamily equaliser;  // Speaker or Microphone
    bool factoryMode;         // the factory equaliser and the crossover can be shown too
    std::function<bool()> connected;
    Prompter& prompter;  // the window's, for its files and questions
};

// A window of its own beside the dialog it shows: the combined response of an equaliser's five
// bands, each band under it with a numbered handle to drag, computed from the controls' current
// positions and redrawn on every change of them. It reads nothing from the amplifier, and it
// changes the bands only through their controls. A room measurement can be drawn with what the
// equaliser would make of it, and the bands fitted to it or taken from a filter set.
class EqResponseWindow : public QDialog {
    Q_OBJECT
public:
    explicit EqResponseWindow(EqViewSource source);

    EqResponsePlot& Plot() const { return *plot_; }
    QCheckBox* FactoryEqCheck() const { return showFactoryEq_; }
    QCheckBox* CrossoverCheck() const { return showCrossover_; }

    QPushButton* OpenMeasurementButton() const { return openMeasurement_; }
    QPushButton* FitButton() const { return fit_; }
    QPushButton* ImportButton() const { return import_; }
    QPushButton* ExportButton() const { return export_; }
    QSpinBox* RangeLowest() const { return rangeLowest_; }
    QSpinBox* RangeHighest() const { return rangeHighest_; }

    // Recomputes the curves from the controls now; changes of the controls do this by themselves
    // once the event that made them has been handled.
    void Refresh();

    // What the buttons do once their file dialog has given a path; false after telling the user
    // why not.
    bool OpenMeasurement(const QString& path);
    bool ImportFilterSet(const QString& path);
    bool ExportFilterSet(const QString& path);
    // Fits the bands to the measurement away from the window's thread, then shows the bands and
    // the error before and after and applies them only once the user agrees.
    void FitToMeasurement();
    bool FitRunning() const { return fitRunning_; }

    EqReadout& Readout() const { return *readout_; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(const QList<QWidget*>& controls);
    QLayout* BuildMeasurementRow();
    void UpdateMeasurementButtons(bool connected);
    void AddMeasurementCurves(std::vector<PlotCurve>& curves, const std::vector<eq::Biquad>& chain,
                              const QColor& background);
    std::optional<std::vector<double>> NormalisedLevels() const;
    std::vector<eq::Biquad> EqualiserChainNow() const;
    void AskFile(bool (EqResponseWindow::*action)(const QString&), const QString& title);
    void OnFitDone(const FitOutcome& outcome);
    void ConfirmAndApply(const QString& report, const std::array<EqBandRecord, 5>& bands);
    void ShowProblem(const QString& text) const;
    void ScheduleRefresh();
    void ShowMove();
    QString EqualiserName() const;

    EqViewSource source_;
    EqResponsePlot* plot_ = nullptr;
    EqReadout* readout_ = nullptr;
    QCheckBox* showFactoryEq_ = nullptr;
    QCheckBox* showCrossover_ = nullptr;
    QPushButton* openMeasurement_ = nullptr;
    QPushButton* fit_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* export_ = nullptr;
    QSpinBox* rangeLowest_ = nullptr;
    QSpinBox* rangeHighest_ = nullptr;
    QDoubleSpinBox* maxBoost_ = nullptr;
    QTimer refresh_;
    bool curvesStale_ = false;  // changed while a handle is dragged, shown once its move is made
    // The measurement at the response points as the file has it (NaN where it does not reach);
    // normalised over the chosen range whenever it is drawn or fitted.
    std::optional<std::vector<double>> measurement_;
    QString measurementName_;
    BandCurveCache bandCurves_;
    bool fitRunning_ = false;
};

// Shows the response view of `source`, creating it only now, or brings the open one forward.
EqResponseWindow& OpenEqResponseView(const EqViewSource& source);

}  // namespace zell
