// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/HidrawConnection.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "device/AdvisoryLock.h"
#include "device/ErrorCodes.h"
#include "device/HidrawUdev.h"
#include "device/ReportDescriptor.h"
#include "device/UniqueFd.h"

namespace zell {
namespace {

// The attribute record's size field, filled in as the device search expects it.
// The longest buffer an ioctl request number can describe.
constexpr std::size_t MAX_IOCTL_LENGTH = (std::size_t{1} << _IOC_SIZEBITS) - 1;
constexpr std::size_t MAX_STRING_LENGTH = 256;

template <typename Call>
int RetryOnInterrupt(Call call) {
    int result = 0;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// An ioctl that a hidraw node would have answered was refused: the node is something else.
bool FailAsNotHidraw() {
    const bool notHidraw = errno == ENOTTY || errno == EINVAL;
    SetLastError(notHidraw ? ERROR_BAD_PATHNAME : ErrorFromErrno(errno));
    return false;
}

bool ReadDeviceInfo(int fd, hidraw_devinfo& info) {
    return RetryOnInterrupt([&] { return ioctl(fd, HIDIOCGRAWINFO, &info); }) >= 0 ||
           FailAsNotHidraw();
}

// The frame length from the device's report descriptor; 0 when it cannot be read or parsed, so
// that every exchange is refused instead of sent in a frame of a guessed size.
std::size_t ReadFeatureReportByteLength(int fd) {
    int size = 0;
    if (RetryOnInterrupt([&] { return ioctl(fd, HIDIOCGRDESCSIZE, &size); }) < 0 || size <= 0 ||
        size > HID_MAX_DESCRIPTOR_SIZE) {
        return 0;
    }
    auto descriptor = std::make_unique<hidraw_report_descriptor>();
    descriptor->size = static_cast<std::uint32_t>(size);
    if (RetryOnInterrupt([&] { return ioctl(fd, HIDIOCGRDESC, descriptor.get()); }) < 0) {
        return 0;
    }
    return FeatureReportByteLengthOf(
        std::span<const std::uint8_t>(descriptor->value, descriptor->size));
}

std::optional<std::string> ReadIoctlString(int fd, unsigned long request) {
    std::array<char, MAX_STRING_LENGTH> text{};
    const int length = RetryOnInterrupt([&] { return ioctl(fd, request, text.data()); });
    if (length <= 0) {
        return std::nullopt;
    }
    std::string value(text.data(), strnlen(text.data(), static_cast<std::size_t>(length)));
    if (value.empty()) {
        return std::nullopt;
    }
    return value;
}

bool CheckFrame(const void* frame, std::size_t length) {
    if (frame == nullptr || length == 0 || length > MAX_IOCTL_LENGTH) {
        SetLastError(ERROR_INVALID_USER_BUFFER);
        return false;
    }
    return true;
}

class HidrawConnection final : public HidConnection {
public:
    HidrawConnection(UniqueFd fd, std::optional<UsbDeviceStrings> usb, std::size_t featureLength)
        : fd_(std::move(fd)), usb_(std::move(usb)), featureLength_(featureLength) {}

    bool ReadAttributes(HidAttributes& out) override {
        hidraw_devinfo info{};
        if (!ReadDeviceInfo(fd_.Get(), info)) {
            return false;
        }
        out = {HID_ATTRIBUTES_SIZE, static_cast<std::uint16_t>(info.vendor),
               static_cast<std::uint16_t>(info.product),
               usb_ ? usb_->versionNumber : std::uint16_t{0}};
        return true;
    }

    bool ReadString(HidStringKind kind, std::string& out) override {
        out.clear();
        std::optional<std::string> value = UsbString(kind);
        if (!value && kind == HidStringKind::Product) {
            value = ReadIoctlString(fd_.Get(), HIDIOCGRAWNAME(MAX_STRING_LENGTH));
        }
        if (!value && kind == HidStringKind::SerialNumber) {
            value = ReadIoctlString(fd_.Get(), HIDIOCGRAWUNIQ(MAX_STRING_LENGTH));
        }
        if (!value) {
            SetLastError(ERROR_NOT_SUPPORTED);
            return false;
        }
        out = std::move(*value);
        return true;
    }

    std::size_t FeatureReportByteLength() override { return featureLength_; }

    bool GetFeature(std::uint8_t* frame, std::size_t length) override {
        if (!CheckFrame(frame, length)) {
            return false;
        }
        const std::uint8_t asked = frame[0];
        const int got =
            RetryOnInterrupt([&] { return ioctl(fd_.Get(), HIDIOCGFEATURE(length), frame); });
        if (got < 0) {
            return FailWithErrno();
        }
        // The kernel hands back the report id in byte 0: a device that answers with another
        // report's id sent bytes that are not this report's values.
        if (got == 0 || frame[0] != asked) {
            std::fill(frame, frame + length, 0);
            frame[0] = asked;
            SetLastError(ERROR_IO_DEVICE);
            return false;
        }
        // A report shorter than the device's longest fills only the front of the frame.
        std::fill(frame + std::min<std::size_t>(static_cast<std::size_t>(got), length),
                  frame + length, 0);
        return true;
    }

    bool SetFeature(const std::uint8_t* frame, std::size_t length) override {
        if (!CheckFrame(frame, length)) {
            return false;
        }
        auto* data = const_cast<std::uint8_t*>(frame);  // the kernel only reads it
        const int sent =
            RetryOnInterrupt([&] { return ioctl(fd_.Get(), HIDIOCSFEATURE(length), data); });
        if (sent < 0) {
            return FailWithErrno();
        }
        if (static_cast<std::size_t>(sent) != length) {
            SetLastError(ERROR_IO_DEVICE);
            return false;
        }
        return true;
    }

    bool HasGone() override {
        pollfd watch{fd_.Get(), 0, 0};
        if (RetryOnInterrupt([&] { return poll(&watch, 1, 0); }) < 0) {
            return false;
        }
        return (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }

    // Every program that opens the node locks the same device inode.
    LockAttempt TryLockExclusive() override { return TryFlockExclusive(fd_.Get()); }
    void UnlockExclusive() override { FlockUnlock(fd_.Get()); }

private:
    std::optional<std::string> UsbString(HidStringKind kind) const {
        if (!usb_) {
            return std::nullopt;
        }
        switch (kind) {
            case HidStringKind::Manufacturer:
                return usb_->manufacturer;
            case HidStringKind::Product:
                return usb_->product;
            case HidStringKind::SerialNumber:
                return usb_->serialNumber;
        }
        return std::nullopt;
    }

    UniqueFd fd_;
    std::optional<UsbDeviceStrings> usb_;
    std::size_t featureLength_;
};

// Checks, before anything is opened, that `path` names a hidraw node. Opening some other
// devices has effects of its own (a watchdog starts counting), so those are refused unopened.
bool CheckHidrawNode(const std::string& path, struct stat& node) {
    if (path.find('\0') != std::string::npos) {
        SetLastError(ERROR_BAD_PATHNAME);
        return false;
    }
    if (stat(path.c_str(), &node) != 0) {
        return FailWithErrno();
    }
    const std::optional<std::string> subsystem =
        S_ISCHR(node.st_mode) ? CharDeviceSubsystem(node.st_rdev) : std::nullopt;
    if (!S_ISCHR(node.st_mode) || (subsystem && *subsystem != "hidraw")) {
        SetLastError(ERROR_BAD_PATHNAME);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<HidConnection> OpenHidrawConnection(const std::string& path) {
    struct stat node {};
    if (!CheckHidrawNode(path, node)) {
        return nullptr;
    }
    UniqueFd fd(RetryOnInterrupt(
        [&] { return open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); }));
    if (!fd.IsValid()) {
        FailWithErrno();
        return nullptr;
    }
    struct stat opened {};
    if (fstat(fd.Get(), &opened) != 0 || !S_ISCHR(opened.st_mode) ||
        opened.st_rdev != node.st_rdev) {
        SetLastError(ERROR_BAD_PATHNAME);  // replaced between the check and the open
        return nullptr;
    }
    hidraw_devinfo info{};
    if (!ReadDeviceInfo(fd.Get(), info)) {
        return nullptr;
    }
    const std::size_t featureLength = ReadFeatureReportByteLength(fd.Get());
    return std::make_unique<HidrawConnection>(std::move(fd), UsbDeviceOfHidraw(opened.st_rdev),
                                              featureLength);
}

}  // namespace zell
