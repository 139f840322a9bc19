// SPDX-License-Identifier: GPL-3.0-or-later
#include <string_view>

#include "cli/Connection.h"
#include "cli/ShownSettings.h"
#include "cli/Verb.h"
#include "protocol/Exchange.h"
#include "protocol/MicSettings.h"
#include "protocol/NetworkSettings.h"
#include "protocol/ReadAllSettings.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

// Carries out the show verb: the arguments become flags, a connection is opened, and the values
// read from the amplifier are gathered in one ShownSettings list. The bulk read comes first, and
// the optional microphone and network reads append to the same list, so the order of reading is
// the order of printing. Output is written after the last read has succeeded, as plain lines or as
// one JSON object.
struct ShowOptions {
    bool json = false;
    bool mic = false;
    bool network = false;
};

// Stops at the first unknown argument, so `options` may be partly filled on false, and `reason` is
// written only then. A repeated option just sets its flag again.
bool ParseShowOptions(VerbArgs args, const Catalogue& texts, ShowOptions& options,
                      std::string& reason) {
    for (const std::string& arg : args) {
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--mic") {
            options.mic = true;
        } else if (arg == "--network") {
            options.network = true;
        } else {
            reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 does not take %2"), "show", arg);
            return false;
        }
    }
    return true;
}

void PrintText(std::ostream& out, const ShownSettings& shown) {
    for (const ShownValue& value : shown) {
        out << value.name << ": " << value.text << '\n';
    }
}

// Each `code` is already a JSON value and goes out unquoted, while names and texts pass through
// JsonText. A flag that is on becomes {"code": 1, "text": "on"}.
void PrintJson(std::ostream& out, const std::string& device, const ShownSettings& shown) {
    out << "{\n  \"device\": " << JsonText(device) << ",\n  \"settings\": {";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The comma is written before each entry but the first, so the last one leaves none
        // trailing.
        out << (i == 0 ? "\n" : ",\n") << "    " << JsonText(shown[i].name)
            << ": {\"code\": " << shown[i].code << ", \"text\": " << JsonText(shown[i].text) << '}';
    }
    out << "\n  }\n}\n";
}

// The reads of the secondary dialogs, after the bulk read; false after the failure line.
bool ReadDialogs(CliContext& context, const ShowOptions& options, const Connection& connection,
                 ShownSettings& shown) {
    // Borrowed: `connection` keeps the session and must outlive these reads.
    CAudioControllerHid* session = connection.session.get();
    if (options.mic) {
        MicValues mic;
        const ReadResult read = ReadMicSettings(session, mic);
        if (!read.ok) {
            context.Failed(GET_MIC_SETTINGS, read.stepName);
            return false;
        }
        AddMicSettings(shown, mic);
    }
    if (options.network) {
        NetworkConfiguration configuration;
        if (!ReadNetworkConfiguration(session, configuration)) {
            context.Failed(GET_NETWORK_CONFIGURATION, STEP_GENERIC_GET_REPORT);
            return false;
        }
        // Appended before the status is read; if that read then fails, RunShow drops the whole
        // list unprinted.
        AddNetworkConfiguration(shown, configuration);
        NetworkStatus status;
        if (!ReadNetworkStatus(session, status)) {
            context.Failed(GET_NETWORK_STATUS, STEP_GENERIC_GET_REPORT);
            return false;
        }
        AddNetworkStatus(shown, status);
    }
    return true;
}

}  // namespace

// Connects as the window does, then reads everything the window reads into its controls and
// prints it all at once: a failure prints nothing but its line.
int RunShow(CliContext& context, VerbArgs args) {
    ShowOptions options;
    std::string reason;
    if (!ParseShowOptions(args, context.Texts(), options, reason)) {
        return context.BadUsage(reason);
    }
    const auto connection = Connect(context, GET_ALL_SETTINGS);
    if (!connection) {
        return EXIT_FAILED;
    }
    // The option is known only once connected. Testing it here, ahead of the bulk read, refuses
    // the request before any settings are read.
    if (options.network && !connection->networkOption) {
        return context.BadUsage(context.Texts().Tr(
            QT_TRANSLATE_NOOP("zellctl", "%1: the network option is not installed"),
            "show --network"));
    }
    AmplifierSettingsCollector collector;
    const ReadResult read = ReadAllSettings(connection->session.get(), connection->hasUsbInput,
                                            FactorySpeaker::LeftRight, collector);
    if (!read.ok) {
        return context.Failed(GET_ALL_SETTINGS, read.stepName);
    }
    ShownSettings shown;
    AddConnection(shown, *connection);
    AddAmplifierSettings(shown, collector.settings, *connection);
    // ReadDialogs has already reported its failure, so only the exit code is left to return.
    if (!ReadDialogs(context, options, *connection, shown)) {
        return EXIT_FAILED;
    }
    if (options.json) {
        PrintJson(context.Out(), connection->path, shown);
    } else {
        PrintText(context.Out(), shown);
    }
    return EXIT_OK;
}

}  // namespace zell::cli
