// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingPlatform.h"

namespace zell::faults {
namespace {

// Wraps each connection that the inner platform opens, forwards its calls and notes the feature
// report transfers, failed ones included, in one list owned by the platform. The connections hold
// that list by reference, so transfers from several sessions line up in the order they finished.
class RecordingConnection final : public HidConnection {
public:
    RecordingConnection(std::unique_ptr<HidConnection> inner, std::vector<ToolTransfer>& log)
        : inner_(std::move(inner)), log_(log) {}

    bool ReadAttributes(HidAttributes& out) override { return inner_->ReadAttributes(out); }
    bool ReadString(HidStringKind kind, std::string& out) override {
        return inner_->ReadString(kind, out);
    }
    std::size_t FeatureReportByteLength() override { return inner_->FeatureReportByteLength(); }
    bool HasGone() override { return inner_->HasGone(); }

    bool GetFeature(std::uint8_t* frame, std::size_t length) override {
        // Taken before the call, since a read fills the same buffer and may overwrite the id.
        const std::uint8_t id = length > 0 ? frame[0] : 0;
        const bool ok = inner_->GetFeature(frame, length);
        log_.push_back({false, id, ok});
        return ok;
    }

    bool SetFeature(const std::uint8_t* frame, std::size_t length) override {
        const bool ok = inner_->SetFeature(frame, length);
        // An empty frame has no id byte to read and is noted as report 0.
        log_.push_back({true, length > 0 ? frame[0] : std::uint8_t{0}, ok});
        return ok;
    }

private:
    std::unique_ptr<HidConnection> inner_;
    std::vector<ToolTransfer>& log_;
};

}  // namespace

std::string ToolTransfer::Name() const {
    return (set ? "set " : "get ") + std::to_string(reportId);
}

std::unique_ptr<HidConnection> RecordingPlatform::Open(const std::string& path) {
    std::unique_ptr<HidConnection> inner = inner_.Open(path);
    // A failed open reaches the caller as null and leaves no transfer in the list.
    if (!inner) {
        return nullptr;
    }
    return std::make_unique<RecordingConnection>(std::move(inner), transfers_);
}

}  // namespace zell::faults
