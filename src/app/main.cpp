// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "CDIDoruviApp.h"

#ifndef ZELL_FACTORY_MODE
#define ZELL_FACTORY_MODE 0
#endif

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return zell::CDIDoruviApp(ZELL_FACTORY_MODE != 0).Run();
}
