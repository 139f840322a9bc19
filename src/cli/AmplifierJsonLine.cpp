// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AmplifierJsonLine.h"

#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

// Builds the JSON line for one amplifier: the verb's document is flattened by OneLineJson and
// embedded as it is, while path, serial number and error lines go through JsonText. The document
// is not parsed, so it must already be valid JSON for the line to be.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The lines of `text` as a JSON array of strings, blank lines left out.
std::string JsonLines(std::string_view text) {
    std::string array = "[";
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!IsBlank(line)) {
            // A size of 1 means that only the bracket is there, so the first kept line gets no
            // comma even after skipped blank ones.
            array += (array.size() == 1 ? "" : ", ") + JsonText(line);
        }
    }
    return array + "]";
}

}  // namespace

std::string OneLineJson(std::string_view json) {
    std::string line;
    line.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i] != '\n' && json[i] != '\r') {
            line.push_back(json[i]);
            continue;
        }
        // Only indentation after a break is dropped; spaces elsewhere, inside strings too, stay.
        while (i + 1 < json.size() && (json[i + 1] == ' ' || json[i + 1] == '\t')) {
            ++i;
        }
    }
    return line;
}

std::string AmplifierJsonLine(const HidInterfaceInfo& amplifier, int exitStatus,
                              std::string_view verbJson, std::string_view errorText) {
    // A verb that printed nothing gives null, as an empty value would break the line's JSON.
    const std::string result = IsBlank(verbJson) ? "null" : OneLineJson(verbJson);
    return "{\"path\": " + JsonText(amplifier.path) + ", \"serial\": " +
           (amplifier.serialNumber.empty() ? "null" : JsonText(amplifier.serialNumber)) +
           ", \"exit\": " + std::to_string(exitStatus) + ", \"result\": " + result +
           ", \"errors\": " + JsonLines(errorText) + "}";
}

}  // namespace zell::cli
