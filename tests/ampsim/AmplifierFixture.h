// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ampmodel/SimulatedAmplifier.h"

namespace zell::sim {

using Bytes = std::vector<std::uint8_t>;

// One step of a selection: `index` is sent as the only payload byte of the report whose id is
// `selector`.
struct Selection {
    std::uint8_t selector;
    std::uint8_t index;
};

// A simulated amplifier spoken to with whole frames, as the device link does.
class Amplifier {
public:
    explicit Amplifier(AmpVariant variant = {}) : amp(std::move(variant)) {}

    // The id goes into byte 0, the payload follows from byte 1, and the rest of the frame stays
    // zero. The payload may hold at most reportLength - 1 bytes, as the copy does not check it.
    ErrorCode Set(std::uint8_t id, const Bytes& payload) {
        Bytes frame(amp.Variant().reportLength, 0);
        frame[0] = id;
        std::copy(payload.begin(), payload.end(), frame.begin() + 1);
        ErrorCode error = ERROR_SUCCESS;
        return amp.SetFeature(frame.data(), frame.size(), error) ? ERROR_SUCCESS : error;
    }

    // The whole answered payload (frame bytes 1..end); empty on failure with `error` set.
    Bytes Get(std::uint8_t id, ErrorCode* error = nullptr) {
        // The filler makes a byte that the model leaves unwritten come back as 0xEE, where a zero
        // could pass for an answer.
        Bytes frame(amp.Variant().reportLength, 0xEE);
        frame[0] = id;
        ErrorCode code = ERROR_SUCCESS;
        const bool ok = amp.GetFeature(frame.data(), frame.size(), code);
        if (error != nullptr) {
            *error = ok ? ERROR_SUCCESS : code;
        }
        return ok ? Bytes(frame.begin() + 1, frame.end()) : Bytes{};
    }

    void Select(const std::vector<Selection>& selections) {
        for (const Selection& s : selections) {
            // A failed assertion leaves only this function: later selections are not sent, but the
            // calling test carries on.
            ASSERT_EQ(Set(s.selector, {s.index}), ERROR_SUCCESS);
        }
    }

    SimulatedAmplifier amp;
};

// A payload longer than `length` is cut to it, not only a shorter one filled with zeros.
inline Bytes Padded(Bytes payload, std::size_t length = 64) {
    payload.resize(length, 0);
    return payload;
}

inline AmpVariant WithoutUsbInput() {
    AmpVariant variant;
    variant.productId = 0x10C1;
    return variant;
}

}  // namespace zell::sim
