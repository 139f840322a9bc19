// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampmodel/InProcessHidPlatform.h"

#include <algorithm>

#include "ampmodel/AmpIdentity.h"
#include "device/StatedIdentityConnection.h"

namespace zell::sim {
namespace {

// Serves simulated amplifiers through the HID platform interface. Plugging creates a slot, opening
// a path hands that slot to a new connection, and feature reports then pass through the connection
// to the slot's amplifier. Platform and connections share the slot, which is how an open
// connection learns of an unplug or of a lock held by another. A failed open or feature transfer
// leaves its reason in the last-error value.
class InProcessConnection final : public StatedIdentityConnection<AmpIdentity> {
public:
    InProcessConnection(std::shared_ptr<InProcessHidPlatform::Slot> slot,
                        SimulatedAmplifier::ClientId client)
        : slot_(std::move(slot)),
          client_(client),
          incarnation_(slot_->amplifier->Incarnation()),
          identity_(IdentityOf(slot_->amplifier->Variant(), slot_->serialNumber)) {}
    // Releases the lock only if this connection holds it, so closing one connection does not drop
    // another's lock.
    ~InProcessConnection() override { UnlockExclusive(); }
    InProcessConnection(const InProcessConnection&) = delete;
    InProcessConnection& operator=(const InProcessConnection&) = delete;

    std::size_t FeatureReportByteLength() override { return identity_.reportLength; }

    bool GetFeature(std::uint8_t* frame, std::size_t length) override {
        if (!Alive()) {
            return Gone();
        }
        return Result(slot_->amplifier->GetFeature(frame, length, error_, client_));
    }

    bool SetFeature(const std::uint8_t* frame, std::size_t length) override {
        if (!Alive()) {
            return Gone();
        }
        return Result(slot_->amplifier->SetFeature(frame, length, error_, client_));
    }

    bool HasGone() override { return !Alive(); }

    LockAttempt TryLockExclusive() override {
        // Taking the lock again while holding it succeeds, but holds are not counted: one unlock
        // releases it.
        if (slot_->lockHolder != nullptr && slot_->lockHolder != this) {
            return LockAttempt::Busy;
        }
        slot_->lockHolder = this;
        return LockAttempt::Taken;
    }

    void UnlockExclusive() override {
        if (slot_->lockHolder == this) {
            slot_->lockHolder = nullptr;
        }
    }

private:
    const AmpIdentity& Stated() const override { return identity_; }
    // Gone() always returns false; it is called here for its side effect of setting the last
    // error.
    bool Present() override { return Alive() || Gone(); }

    // The amplifier this connection was opened on is still plugged and has not restarted.
    bool Alive() const {
        // plugged is tested first so that the caller's amplifier is not touched after an unplug.
        // The incarnation differs once the amplifier has restarted since the open.
        return slot_->plugged && slot_->amplifier->Present() &&
               slot_->amplifier->Incarnation() == incarnation_;
    }

    static bool Gone() {
        SetLastError(ERROR_DEVICE_NOT_CONNECTED);
        return false;
    }

    bool Result(bool ok) const {
        if (!ok) {
            SetLastError(error_);
        }
        return ok;
    }

    // Must stay declared before incarnation_ and identity_, whose initialisers read through it.
    std::shared_ptr<InProcessHidPlatform::Slot> slot_;
    SimulatedAmplifier::ClientId client_;
    std::uint64_t incarnation_;
    AmpIdentity identity_;
    ErrorCode error_ = ERROR_SUCCESS;
};

}  // namespace

void InProcessHidPlatform::Plug(SimulatedAmplifier& amplifier, std::string path,
                                std::string serialNumber) {
    // Replaces any slot already under this path, and has to run before path is moved from.
    Unplug(path);
    auto slot = std::make_shared<Slot>();
    slot->amplifier = &amplifier;
    slot->path = std::move(path);
    slot->serialNumber = std::move(serialNumber);
    slots_.push_back(std::move(slot));
}

void InProcessHidPlatform::Unplug(const std::string& path) {
    const auto slot =
        std::find_if(slots_.begin(), slots_.end(), [&](const auto& s) { return s->path == path; });
    if (slot == slots_.end()) {
        return;
    }
    (*slot)->plugged = false;
    // Open connections still own the slot, so it outlives this erase and they see the flag cleared
    // above.
    slots_.erase(slot);
}

bool InProcessHidPlatform::Enumerate(std::vector<HidInterfaceInfo>& out) {
    out.clear();
    for (const auto& slot : slots_) {
        // An amplifier that is not present is skipped but keeps its slot, so it is listed again
        // once present.
        if (slot->amplifier->Present()) {
            const AmpVariant& variant = slot->amplifier->Variant();
            out.push_back({slot->path, IdentityOf(variant, {}).vendorId, variant.productId,
                           slot->serialNumber});
        }
    }
    return true;
}

std::unique_ptr<HidConnection> InProcessHidPlatform::Open(const std::string& path) {
    const auto slot =
        std::find_if(slots_.begin(), slots_.end(), [&](const auto& s) { return s->path == path; });
    if (slot == slots_.end() || !(*slot)->amplifier->Present()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return std::make_unique<InProcessConnection>(*slot, ++lastClient_);
}

}  // namespace zell::sim
