// SPDX-License-Identifier: GPL-3.0-or-later
// One table per window: control ids and the names assistive technology reads for them.
#include "ui/access/AccessibleNames.h"

#include <array>
#include <optional>
#include <span>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "ui/main/InputRows.h"

namespace zell {
namespace {

struct NameRow {
    int id;
    const char* name;
};

template <std::size_t Capacity>
struct NameRows {
    std::array<NameRow, Capacity> rows{};
    std::size_t count = 0;

    constexpr void Add(int id, const char* name) { rows[count++] = NameRow{id, name}; }
    constexpr std::span<const NameRow> Span() const { return {rows.data(), count}; }
};

// The rows of "Input Configuration", by InputPair.
struct InputNames {
    const char* level;
    const char* mute;
};
constexpr InputNames INPUT_NAMES[] = {
    {"Input 1/2 level", "Input 1/2 mute"},         {"Analog input level", "Analog input mute"},
    {"Digital input level", "Digital input mute"}, {"Dante input level", "Dante input mute"},
    {"USB input level", "USB input mute"},
};
static_assert(std::size(INPUT_NAMES) == INPUT_ROWS.size());

constexpr auto BuildMainWindowNames() {
    NameRows<32> t;
    t.Add(ctl::ModelNameEdit, "Velmora Model");
    t.Add(ctl::MasterVolumeSlider, "Master Volume");
    t.Add(ctl::MasterMuteCheck, "Master Volume mute");
    for (std::size_t i = 0; i < INPUT_ROWS.size(); ++i) {
        t.Add(INPUT_ROWS[i].slider, INPUT_NAMES[i].level);
        t.Add(INPUT_ROWS[i].mute, INPUT_NAMES[i].mute);
    }
    t.Add(ctl::DelaySpinner, "Audio delay");
    t.Add(ctl::SubwooferLevelSpinner, "Subwoofer level");
    t.Add(ctl::OperationLog, "Operation log");
    t.Add(ctl::HelpLine, "Help");
    t.Add(ctl::SpeakerSelectList, "Factory EQ speaker select");
    t.Add(ctl::StereoHpfSpinner, "Factory stereo HPF");
    t.Add(ctl::CrossoverTypeList, "Factory 2.1 crossover type");
    t.Add(ctl::LeftRightHpfSpinner, "Factory 2.1 L/R HPF");
    t.Add(ctl::SubLpfSpinner, "Factory 2.1 sub LPF");
    t.Add(ctl::TwoPointOneHpfSpinner, "Factory 2.1 HPF");
    t.Add(ctl::LeftRightLimiterSpinner, "Factory L/R limiter");
    t.Add(ctl::SubLimiterSpinner, "Factory sub limiter");
    return t;
}

constexpr auto BuildMicSetupNames() {
    NameRows<4> t;
    t.Add(ctl::MicGainList, "Mic gain");
    t.Add(ctl::MicMuteCheck, "Mic mute");
    t.Add(ctl::MicHpfSpinner, "Mic HPF");
    t.Add(ctl::MicMinHpfSpinner, "Mic minimum HPF");
    return t;
}

constexpr auto BuildNetworkSetupNames() {
    NameRows<4> t;
    t.Add(ctl::TelnetPortList, "Telnet port");
    t.Add(ctl::StaticIpAddressField, "IP address");
    t.Add(ctl::SubnetMaskField, "Subnet mask");
    t.Add(ctl::GatewayField, "Gateway IP");
    return t;
}

constexpr auto BuildNetworkStatusNames() {
    NameRows<8> t;
    t.Add(ctl::ControlIpAddressText, "Network control interface assigned IP address");
    t.Add(ctl::ControlSubnetMaskText, "Network control interface assigned subnet mask");
    t.Add(ctl::ControlGatewayText, "Network control interface assigned gateway IP");
    t.Add(ctl::ControlMacAddressText, "Network MAC address");
    t.Add(ctl::DanteIpAddressText, "Dante audio interface assigned IP address");
    t.Add(ctl::DanteSubnetMaskText, "Dante audio interface assigned subnet mask");
    t.Add(ctl::DanteGatewayText, "Dante audio interface assigned gateway IP");
    t.Add(ctl::DanteMacAddressText, "Dante MAC address");
    return t;
}

constexpr auto MAIN_WINDOW_NAMES = BuildMainWindowNames();
constexpr auto MIC_SETUP_NAMES = BuildMicSetupNames();
constexpr auto NETWORK_SETUP_NAMES = BuildNetworkSetupNames();
constexpr auto NETWORK_STATUS_NAMES = BuildNetworkStatusNames();

// Each window's table, and the equalisers whose band rows it holds.
struct WindowNames {
    int templateId;
    std::span<const NameRow> rows;
    std::array<const char*, 3> equalisers;  // indexed by EqFamily; null: not in this window
};

const WindowNames* NamesOf(int templateId) {
    static const WindowNames windows[] = {
        {res::MainDialogTemplate().resourceId,
         MAIN_WINDOW_NAMES.Span(),
         {"Speaker EQ", "Factory EQ", nullptr}},
        {res::NetworkSetupDialogTemplate().resourceId, NETWORK_SETUP_NAMES.Span(), {}},
        {res::NetworkStatusDialogTemplate().resourceId, NETWORK_STATUS_NAMES.Span(), {}},
        {res::MicSetupDialogTemplate().resourceId,
         MIC_SETUP_NAMES.Span(),
         {nullptr, nullptr, "Mic EQ"}},
    };
    for (const WindowNames& window : windows) {
        if (window.templateId == templateId) {
            return &window;
        }
    }
    return nullptr;
}

// "<equaliser> band <n> <column>", as the band's row label and the column headings read.
QString EqBandName(const WindowNames& window, int id) {
    const std::optional<ctl::EqBand> band = ctl::FindEqBand(id);
    if (!band) {
        return {};
    }
    const char* equaliser = window.equalisers[static_cast<std::size_t>(band->family)];
    const ctl::EqRowIds& row = ctl::EqRow(band->family, band->band);
    const struct {
        int id;
        const char* column;
    } columns[] = {
        {row.type, "type"}, {row.frequency, "frequency"}, {row.q, "Q"}, {row.gain, "boost/cut"}};
    for (const auto& column : columns) {
        if (equaliser != nullptr && column.id == id) {
            return QStringLiteral("%1 band %2 %3")
                .arg(QString::fromUtf8(equaliser))
                .arg(band->band)
                .arg(QString::fromUtf8(column.column));
        }
    }
    return {};
}

}  // namespace

QString AccessibleName(int templateId, int controlId) {
    const WindowNames* window = NamesOf(templateId);
    if (window == nullptr) {
        return {};
    }
    for (const NameRow& row : window->rows) {
        if (row.id == controlId) {
            return QString::fromUtf8(row.name);
        }
    }
    return EqBandName(*window, controlId);
}

}  // namespace zell
