// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/AppIcon.h"

namespace zell {

// Gathers six square PNG resources, 16 to 256 pixels, into one icon; each file name carries its
// size.
QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/zellconfig/icons/zellconfig-%1.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace zell
