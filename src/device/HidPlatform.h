// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The platform's HID services, as the device link needs them: find the present HID interfaces,
// open one, and exchange single feature reports with it. Real devices (hidraw) and simulated
// amplifiers implement the same interface; nothing above it knows which it got.
namespace zell {

struct HidInterfaceInfo {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    // The device's HID serial string, as the enumeration learns it; empty when it has none.
    std::string serialNumber;
};

struct HidAttributes {
    std::uint32_t size = 0;  // HID_ATTRIBUTES_SIZE: the record states its own size
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t versionNumber = 0;
};

// The size an attributes record states for itself, as the platform's own record of the same
// four fields does (a 32-bit size and three 16-bit numbers).
inline constexpr std::uint32_t HID_ATTRIBUTES_SIZE = 12;

enum class HidStringKind { Manufacturer, Product, SerialNumber };

// One attempt at the lock a device shares with every other program and connection.
enum class LockAttempt {
    Taken,
    Busy,    // someone else holds it
    Failed,  // the lock could not be tried at all; the last error says why
};

// One open device interface. Every operation that fails leaves an error code as the thread's
// last error (ErrorCodes.h) and returns false.
class HidConnection {
public:
    virtual ~HidConnection() = default;

    virtual bool ReadAttributes(HidAttributes& out) = 0;
    virtual bool ReadString(HidStringKind kind, std::string& out) = 0;

    // Length of the device's feature report frame in bytes, report id byte included; 0 when the
    // device's report descriptor cannot be read or understood.
    virtual std::size_t FeatureReportByteLength() = 0;

    // frame[0] holds the report id; the whole frame of `length` bytes travels.
    virtual bool GetFeature(std::uint8_t* frame, std::size_t length) = 0;
    virtual bool SetFeature(const std::uint8_t* frame, std::size_t length) = 0;

    // True once the device behind this connection has gone away for good (the kernel or the
    // simulator hung up). A device that comes back, even under the same path, is a new device.
    virtual bool HasGone() = 0;

    // The device's exclusive lock, held for the whole of an action (a selector write and the
    // report after it belong together), shared by every program and every connection that talks
    // to the same device. One attempt, no waiting. A device nobody else can reach needs none.
    virtual LockAttempt TryLockExclusive() { return LockAttempt::Taken; }
    virtual void UnlockExclusive() {}
};

// Enumerate and Open may be called from several threads at once (the window searches on a
// thread of its own while it opens the device found); one connection is used by one thread at a
// time.
class HidPlatform {
public:
    virtual ~HidPlatform() = default;

    // The present HID interfaces, in the platform's enumeration order. False (with the last
    // error) when the enumeration failed, wholly or in part; `out` then holds what could be
    // listed.
    virtual bool Enumerate(std::vector<HidInterfaceInfo>& out) = 0;

    // Opens a path for reading and writing; null with the last error when it cannot be opened.
    virtual std::unique_ptr<HidConnection> Open(const std::string& path) = 0;
};

}  // namespace zell
