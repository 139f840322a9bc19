// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include <csignal>

#include "app/CDIDoruviApp.h"

#ifndef ZELL_FACTORY_MODE
#define ZELL_FACTORY_MODE 0
#endif

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
    // A file size limit makes a save fail with "disk full" instead of killing the tool.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    return zell::CDIDoruviApp(ZELL_FACTORY_MODE != 0).Run();
}
