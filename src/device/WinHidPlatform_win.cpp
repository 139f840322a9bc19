// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/WinHidPlatform.h"

// clang-format off
#include "device/Win32.h"
#include <setupapi.h>
// mingw's HID headers declare C functions without C linkage.
extern "C" {
#include <hidsdi.h>
#include <hidpi.h>
}
// clang-format on

#include <limits>
#include <vector>

#include "device/LockFile.h"
#include "device/UniqueHandle.h"
#include "device/WideText.h"

namespace zell {
namespace {

// The longest string a HID device may report: 126 characters and the terminator.
constexpr std::size_t HID_STRING_CHARS = 127;

// Lets a unique_ptr own the device list, so that Enumerate frees it on each way out.
struct DeviceInfoSetCloser {
    void operator()(void* set) const { ::SetupDiDestroyDeviceInfoList(set); }
};
using DeviceInfoSet = std::unique_ptr<void, DeviceInfoSetCloser>;

// Owns the parsed report description that hid.dll allocates for a device. Get() is null when it
// could not be read, and copying is barred because two owners would free it twice.
class PreparsedData {
public:
    explicit PreparsedData(HANDLE device) {
        if (!::HidD_GetPreparsedData(device, &data_)) {
            data_ = nullptr;
        }
    }
    ~PreparsedData() {
        if (data_ != nullptr) {
            ::HidD_FreePreparsedData(data_);
        }
    }
    PreparsedData(const PreparsedData&) = delete;
    PreparsedData& operator=(const PreparsedData&) = delete;
    PHIDP_PREPARSED_DATA Get() const { return data_; }

private:
    PHIDP_PREPARSED_DATA data_ = nullptr;
};

// Sharing for reading and writing lets the open succeed beside other programs that share the
// device too. The flags are 0, so calls on the handle are synchronous. On failure the result is
// not valid and the system's last error gives the reason.
UniqueHandle OpenDevice(const std::wstring& path, DWORD access) {
    return UniqueHandle(::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
}

std::string SerialNumberOf(HANDLE device) {
    // One character more than the longest string, and the call is not told of it, so the zeroed
    // last character ends the text whatever the device sends. With two-byte characters the buffer
    // has 256 bytes and the call gets 254.
    wchar_t text[HID_STRING_CHARS + 1] = {};
    // A device without a readable serial number is still worth listing, so a failure gives an
    // empty string and no error.
    if (!::HidD_GetSerialNumberString(device, text, sizeof text - sizeof text[0])) {
        return {};
    }
    return Utf8FromWide(text);
}

// Errors that mean the device has been unplugged: the handle stays, the device does not.
bool DeviceGoneError(DWORD error) {
    return error == ERROR_DEVICE_NOT_CONNECTED || error == ERROR_FILE_NOT_FOUND ||
           error == ERROR_BAD_COMMAND || error == ERROR_DEV_NOT_EXIST;
}

// One open device with its lock. Calls that fail go through Failed(), which passes on the system's
// error and remembers an unplugged device for HasGone().
class WinHidConnection final : public HidConnection {
public:
    WinHidConnection(UniqueHandle device, const std::string& path)
        : device_(std::move(device)), lock_(path) {}

    bool ReadAttributes(HidAttributes& out) override {
        HIDD_ATTRIBUTES attributes{};
        // The caller has to fill in the size before HidD_GetAttributes is called.
        attributes.Size = sizeof attributes;
        if (!::HidD_GetAttributes(device_.Get(), &attributes)) {
            return Failed();
        }
        out = {static_cast<std::uint32_t>(attributes.Size), attributes.VendorID,
               attributes.ProductID, attributes.VersionNumber};
        return true;
    }

    bool ReadString(HidStringKind kind, std::string& out) override {
        wchar_t text[HID_STRING_CHARS + 1] = {};
        const ULONG bytes = sizeof text - sizeof text[0];
        BOOLEAN read = FALSE;
        switch (kind) {
            case HidStringKind::Manufacturer:
                read = ::HidD_GetManufacturerString(device_.Get(), text, bytes);
                break;
            case HidStringKind::Product:
                read = ::HidD_GetProductString(device_.Get(), text, bytes);
                break;
            case HidStringKind::SerialNumber:
                read = ::HidD_GetSerialNumberString(device_.Get(), text, bytes);
                break;
        }
        if (!read) {
            return Failed();
        }
        out = Utf8FromWide(text);
        return true;
    }

    // The length counts the report ID byte in front of the data. Zero also stands for a
    // description that could not be read, and no last error is set for it.
    std::size_t FeatureReportByteLength() override {
        const PreparsedData preparsed(device_.Get());
        HIDP_CAPS caps{};
        if (preparsed.Get() == nullptr ||
            ::HidP_GetCaps(preparsed.Get(), &caps) != HIDP_STATUS_SUCCESS) {
            return 0;
        }
        return caps.FeatureReportByteLength;
    }

    bool GetFeature(std::uint8_t* frame, std::size_t length) override {
        if (!CheckFrame(frame, length)) {
            return false;
        }
        // Failed() runs only when the call returns false. It has to come directly after it, before
        // another system call can change the error.
        return ::HidD_GetFeature(device_.Get(), frame, static_cast<ULONG>(length)) || Failed();
    }

    bool SetFeature(const std::uint8_t* frame, std::size_t length) override {
        if (!CheckFrame(frame, length)) {
            return false;
        }
        // hid.dll takes the frame as writable; the caller's stays untouched.
        sent_.assign(frame, frame + length);
        return ::HidD_SetFeature(device_.Get(), sent_.data(), static_cast<ULONG>(length)) ||
               Failed();
    }

    // A handle of an unplugged device stays open, and every call on it fails: asking for the
    // attributes (answered by the driver, no report on the wire) tells without disturbing the
    // caller's last error.
    bool HasGone() override {
        // Once the device is known to be gone, it is not asked again. A failure with an error
        // outside DeviceGoneError leaves the answer at false, since the device may still be there.
        if (!gone_) {
            HIDD_ATTRIBUTES attributes{};
            attributes.Size = sizeof attributes;
            gone_ = !::HidD_GetAttributes(device_.Get(), &attributes) &&
                    DeviceGoneError(::GetLastError());
        }
        return gone_;
    }

    LockAttempt TryLockExclusive() override { return lock_.TryLockExclusive(); }
    void UnlockExclusive() override { lock_.Unlock(); }

private:
    static bool CheckFrame(const std::uint8_t* frame, std::size_t length) {
        // hid.dll takes a ULONG length, which is 32 bits wide, so a longer size_t would be cut
        // short by the casts in GetFeature and SetFeature.
        if (frame == nullptr || length == 0 || length > std::numeric_limits<ULONG>::max()) {
            SetLastError(ERROR_INVALID_USER_BUFFER);
            return false;
        }
        return true;
    }

    bool Failed() {
        // Read first, because later calls may replace the thread's system error.
        const DWORD error = ::GetLastError();
        if (DeviceGoneError(error)) {
            gone_ = true;
        }
        SetLastError(static_cast<ErrorCode>(error));
        return false;
    }

    UniqueHandle device_;
    LockFile lock_;
    // A member, so that repeated SetFeature calls can reuse its memory.
    std::vector<std::uint8_t> sent_;
    // Set by Failed() or HasGone() and not cleared again: a device that is plugged back in needs a
    // new connection.
    bool gone_ = false;
};

// The path of one device interface of the set, as the system spells it.
bool InterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& interfaceData, std::wstring& path) {
    DWORD needed = 0;
    ::SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, nullptr, 0, &needed, nullptr);
    // The call above has no buffer and is there only for the size. A size below the fixed
    // structure means that no usable answer came back.
    if (needed < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
        return false;
    }
    std::vector<unsigned char> buffer(needed);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    // This is the size of the fixed structure, not of the buffer with the path behind it; the call
    // rejects any other value.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!::SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, detail, needed, nullptr,
                                            nullptr)) {
        return false;
    }
    path = detail->DevicePath;
    return true;
}

class WinHidPlatform final : public HidPlatform {
public:
    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        out.clear();
        GUID hidClass{};
        ::HidD_GetHidGuid(&hidClass);
        HDEVINFO raw = ::SetupDiGetClassDevsW(&hidClass, nullptr, nullptr,
                                              DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
        // Checked before the list gets its owner, because unique_ptr treats only null as empty and
        // would try to free this value.
        if (raw == INVALID_HANDLE_VALUE) {
            return FailWithSystem();
        }
        const DeviceInfoSet set(raw);
        bool complete = true;
        // The system gives no count, so the index rises until the call fails. ERROR_NO_MORE_ITEMS
        // is the normal end; another error also ends the loop but makes the result false.
        for (DWORD index = 0;; ++index) {
            SP_DEVICE_INTERFACE_DATA interfaceData{};
            interfaceData.cbSize = sizeof interfaceData;
            if (!::SetupDiEnumDeviceInterfaces(set.get(), nullptr, &hidClass, index,
                                               &interfaceData)) {
                if (::GetLastError() != ERROR_NO_MORE_ITEMS) {
                    complete = FailWithSystem();
                }
                break;
            }
            std::wstring path;
            if (!InterfacePath(set.get(), interfaceData, path)) {
                // One interface without a path does not stop the search. The devices in the list
                // stay usable although the result is false, and a later failure replaces this
                // error code.
                complete = FailWithSystem();
                continue;
            }
            Describe(path, out);
        }
        return complete;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        const std::optional<std::wstring> wide = WideFromUtf8(path);
        // Text that is not valid UTF-8 has no wide form, and neither it nor an empty path is
        // passed to the system.
        if (!wide || wide->empty()) {
            SetLastError(ERROR_BAD_PATHNAME);
            return nullptr;
        }
        // Feature reports need a handle with access, so this can fail for a device that Enumerate
        // has listed without any.
        UniqueHandle device = OpenDevice(*wide, GENERIC_READ | GENERIC_WRITE);
        if (!device.IsValid()) {
            FailWithSystem();
            return nullptr;
        }
        // The connection owns the handle from here on; the path goes along in its UTF-8 form for
        // the lock.
        return std::make_unique<WinHidConnection>(std::move(device), path);
    }

private:
    // Identity without access: an interface another program holds open (or a keyboard, which
    // Windows keeps to itself) still tells its ids. One that vanished meanwhile is skipped.
    static void Describe(const std::wstring& path, std::vector<HidInterfaceInfo>& out) {
        const UniqueHandle device = OpenDevice(path, 0);
        HIDD_ATTRIBUTES attributes{};
        attributes.Size = sizeof attributes;
        // Skipping leaves the result of Enumerate untouched, so a device unplugged during the
        // search is not an error.
        if (!device.IsValid() || !::HidD_GetAttributes(device.Get(), &attributes)) {
            return;
        }
        // The path is stored as UTF-8, the form that Open() converts back.
        out.push_back({Utf8FromWide(path), attributes.VendorID, attributes.ProductID,
                       SerialNumberOf(device.Get())});
    }
};

}  // namespace

std::unique_ptr<HidPlatform> CreateWinHidPlatform() {
    return std::make_unique<WinHidPlatform>();
}

}  // namespace zell
