// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CDIDoruviApp.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#include "device/DeviceWatcher.h"
#include "device/SystemHidPlatform.h"
#include "i18n/LanguageChoice.h"
#include "i18n/Translations.h"
#include "ui/controls/QtPrompter.h"
#include "ui/main/CDIDoruviDlg.h"

namespace zell {

std::unique_ptr<QObject> WatchDevices(CDIDoruviDlg& window) {
    auto watcher = std::make_unique<DeviceWatcher>();
    QObject::connect(watcher.get(), &DeviceWatcher::deviceChanged, &window,
                     [&window](const DeviceEvent& event) { window.OnDeviceChange(event); });
    return watcher;
}

namespace {

// Says on standard error, under the program's own name, what the user should know about the
// devices it looks for (a simulator folder it ignores).
NoticeFunction NoticeOnStandardError() {
    const std::string program =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    return [program](const std::string& sentence) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), sentence.c_str());
    };
}

// The configuration file named on the command line, to be edited offline; empty when none.
// Ends the process with a usage message on an unknown option or a second file.
QString OfflineFileArgument(bool factoryMode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine",
                                    "Configures the amplifier; with FILE, edits that configuration "
                                    "file offline, without an amplifier."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        factoryMode
            ? QCoreApplication::translate(
                  "CommandLine", "An amplifier (.ampcfg) or factory (.amfcfg) configuration file.")
            : QCoreApplication::translate("CommandLine",
                                          "An amplifier configuration file (.ampcfg)."),
        QStringLiteral("[FILE]"));
    parser.process(QCoreApplication::arguments());
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        // As the parser reports a bad option.
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(QCoreApplication::translate(
                         "CommandLine", "Only one configuration file can be opened.")));
        std::exit(1);
    }
    return files.value(0);
}

}  // namespace

int CDIDoruviApp::Run() {
    // The settings root the tool has always set; the tool itself stores nothing there.
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("ZellConfig"));

    // The user's language, before the command line is read and any window is built; Qt's own
    // buttons and dialogs speak it as well.
    const i18n::Translations translations(
        i18n::PreferredLanguages(i18n::LocaleEnvironment::FromProcess()),
        QStringLiteral("zellconfig"));
    const QString offlineFile = OfflineFileArgument(factoryMode_);
    const std::unique_ptr<HidPlatform> platform = CreateSystemHidPlatform(NoticeOnStandardError());
    QtPrompter prompter;
    CDIDoruviDlg window(MainWindowServices{*platform, prompter, WatchDevices, offlineFile},
                        factoryMode_);
    window.exec();
    return 0;
}

}  // namespace zell
