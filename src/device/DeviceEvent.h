// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>

#include <string>

namespace zell {

// Something arrived or left. `path` is the device path the search would find it under: a
// hidraw node ("/dev/hidraw3") or a simulated amplifier ("sim:<socket path>"). A removal names
// the path that went away even if another device has already reappeared under the same name.
struct DeviceEvent {
    enum Kind { Arrival, Removal };

    Kind kind = Arrival;
    std::string path;

    bool operator==(const DeviceEvent&) const = default;
};

}  // namespace zell

Q_DECLARE_METATYPE(zell::DeviceEvent)
