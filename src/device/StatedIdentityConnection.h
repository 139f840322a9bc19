// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "device/HidPlatform.h"

namespace zell {

// A connection to a device that states its own identity, as a simulated amplifier does (in this
// process, or behind its socket): its attributes and strings are read from that statement, not
// from the kernel. `Identity` has the vendor, product and version numbers and the three strings.
template <class Identity>
class StatedIdentityConnection : public HidConnection {
public:
    bool ReadAttributes(HidAttributes& out) final {
        if (!Present()) {
            return false;
        }
        const Identity& identity = Stated();
        out = {HID_ATTRIBUTES_SIZE, identity.vendorId, identity.productId, identity.versionNumber};
        return true;
    }

    bool ReadString(HidStringKind kind, std::string& out) final {
        if (!Present()) {
            return false;
        }
        out = StringOf(Stated(), kind);
        return true;
    }

protected:
    virtual const Identity& Stated() const = 0;
    // False, with the reason as the thread's last error, once the device can no longer be asked.
    virtual bool Present() { return true; }

private:
    static const std::string& StringOf(const Identity& identity, HidStringKind kind) {
        switch (kind) {
            case HidStringKind::Manufacturer:
                return identity.manufacturer;
            case HidStringKind::Product:
                return identity.product;
            case HidStringKind::SerialNumber:
                break;
        }
        return identity.serialNumber;
    }
};

}  // namespace zell
