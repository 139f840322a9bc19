// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

class QLineEdit;

namespace zell {

// An IPv4 address in four fields of 0..255. The value is one 32-bit number with the first
// octet in the most significant byte. Typing a dot or a third digit moves to the next field.
class Ipv4AddressField : public QWidget {
    Q_OBJECT
public:
    explicit Ipv4AddressField(QWidget* parent = nullptr);

    std::uint32_t Address() const;
    void SetAddress(std::uint32_t address);

signals:
    // The focus has left the whole field (not just moved between its octets).
    void focusLost();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnOctetEdited(int index);
    QRect OctetRect(int index) const;
    int DotWidth() const;

    std::array<QLineEdit*, 4> octets_{};
    int autoAdvancedTo_ = -1;  // the octet a third digit has just moved the focus to
};

}  // namespace zell
