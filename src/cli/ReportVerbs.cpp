// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Verb.h"

namespace zell::cli {
namespace {

// Reads or writes a single report by its number, treating the payload as plain bytes. RunGet and
// RunRawSet go through the same order: count the arguments, parse both, open the amplifier, take
// the action lock, transfer. Bad arguments therefore end the command before a device is opened.
// LONGEST_PAYLOAD bounds the length in both directions.
constexpr std::uint32_t LONGEST_PAYLOAD = 4096;

std::optional<std::uint8_t> ReportId(const std::string& text) {
    // The range is what makes the cast to a byte lossless: 256 is refused and does not wrap to 0.
    const auto id = ParseNumber(text, 0, 255);
    return id ? std::optional(static_cast<std::uint8_t>(*id)) : std::nullopt;
}

}  // namespace

int RunGet(CliContext& context, VerbArgs args) {
    if (args.size() != 2) {
        return context.BadUsage(
            context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "%1 needs ID and LENGTH"), "get"));
    }
    const auto id = ReportId(args[0]);
    const auto length = ParseNumber(args[1], 1, LONGEST_PAYLOAD);
    if (!id || !length) {
        // Both arguments are already parsed here; when both are bad, only the id is reported.
        return context.BadUsage(
            !id ? context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "bad report id %1"), args[0])
                : context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "bad length %1"), args[1]));
    }
    const auto session = context.OpenAmplifier("Get Report");
    if (!session) {
        return EXIT_FAILED;
    }
    std::vector<std::uint8_t> payload(*length);
    // Declared after the session, so it is destroyed first and the lock is released while the
    // session still exists.
    const ActionLock action(session.get());
    // Without the lock no transfer is tried, and either failure ends in the same message.
    if (!action.Held() || !GenericGetReport(session.get(), *id, payload.data(), *length)) {
        return context.Failed("Get Report", "GenericGetReport");
    }
    context.Out() << HexBytes(payload) << '\n';
    return EXIT_OK;
}

int RunRawSet(CliContext& context, VerbArgs args) {
    if (args.size() != 2) {
        return context.BadUsage(
            context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "%1 needs ID and HEXBYTES"), "set"));
    }
    const auto id = ReportId(args[0]);
    const auto payload = ParseHexBytes(args[1]);
    if (!id || !payload || payload->size() > LONGEST_PAYLOAD) {
        return context.BadUsage(
            !id ? context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "bad report id %1"), args[0])
                : context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "bad payload %1"), args[1]));
    }
    const auto session = context.OpenAmplifier("Set Report");
    if (!session) {
        return EXIT_FAILED;
    }
    // The size check above keeps this narrowing exact.
    const auto length = static_cast<std::uint32_t>(payload->size());
    const ActionLock action(session.get());
    if (!action.Held() || !GenericSetReport(session.get(), *id, payload->data(), length)) {
        return context.Failed("Set Report", "GenericSetReport");
    }
    return EXIT_OK;
}

}  // namespace zell::cli
