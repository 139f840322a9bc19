// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ampmodel/InProcessHidPlatform.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "cli/Catalogue.h"
#include "cli/Zellctl.h"

// zellctl run in-process against simulated amplifiers plugged into an in-process platform.
namespace zell::cli {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// A run without pauses between records, so that whole files load at once; in English unless a
// catalogue is given.
inline Outcome Zellctl(HidPlatform& platform, const std::vector<std::string>& args,
                       std::ostream* progress = nullptr, const Catalogue& catalogue = {}) {
    std::ostringstream out;
    std::ostringstream err;
    CliEnvironment environment;
    environment.progress = progress;
    environment.catalogue = catalogue;
    environment.pause = [](std::chrono::milliseconds) { return true; };
    Outcome outcome;
    outcome.code = RunZellctl(args, platform, out, err, environment);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

inline sim::AmpVariant Model(std::uint16_t productId, bool networkOption = true) {
    sim::AmpVariant variant;
    variant.productId = productId;
    variant.networkOption = networkOption;
    return variant;
}

// One amplifier plugged, at its factory settings, with an empty trace.
class ConnectedAmplifier : public ::testing::Test {
protected:
    explicit ConnectedAmplifier(sim::AmpVariant variant = {}) : amp(std::move(variant)) {
        platform.Plug(amp, "hid-1");
    }

    Outcome Run(const std::vector<std::string>& args) { return Zellctl(platform, args); }

    sim::SimulatedAmplifier amp;
    sim::InProcessHidPlatform platform;
};

using Bytes = std::vector<std::uint8_t>;

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace zell::cli
