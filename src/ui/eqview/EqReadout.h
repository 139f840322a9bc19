// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <optional>

namespace zell {

// The line under the plot with the levels at the cursor. A screen reader meets it as a slider
// over the frequency axis whose value is the equaliser's level there ("1.02 kHz, +3.5 dB"), and
// hears it change as the cursor moves.
class EqReadout : public QLabel {
    Q_OBJECT
public:
    explicit EqReadout(QWidget* parent = nullptr);

    // `shown` on screen, `spoken` as the value; no frequency without a cursor.
    void SetReading(const QString& shown, const QString& spoken, std::optional<double> frequency);

    QString Spoken() const { return spoken_; }
    std::optional<double> Frequency() const { return frequency_; }

private:
    QString spoken_;
    std::optional<double> frequency_;
};

}  // namespace zell
