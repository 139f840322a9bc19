// SPDX-License-Identifier: GPL-3.0-or-later
// One table per window: control ids and the names assistive technology reads for them.
#include "ui/access/AccessibleNames.h"

#include <QCoreApplication>
#include <array>
#include <optional>
#include <span>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "ui/main/InputRows.h"

namespace zell {
namespace {

QString Translated(const char* name) {
    return QCoreApplication::translate("AccessibleNames", name);
}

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
    {QT_TRANSLATE_NOOP("AccessibleNames", "Input 1/2 level"),
     QT_TRANSLATE_NOOP("AccessibleNames", "Input 1/2 mute")},
    {QT_TRANSLATE_NOOP("AccessibleNames", "Analog input level"),
     QT_TRANSLATE_NOOP("AccessibleNames", "Analog input mute")},
    {QT_TRANSLATE_NOOP("AccessibleNames", "Digital input level"),
     QT_TRANSLATE_NOOP("AccessibleNames", "Digital input mute")},
    {QT_TRANSLATE_NOOP("AccessibleNames", "Dante input level"),
     QT_TRANSLATE_NOOP("AccessibleNames", "Dante input mute")},
    {QT_TRANSLATE_NOOP("AccessibleNames", "USB input level"),
     QT_TRANSLATE_NOOP("AccessibleNames", "USB input mute")},
};
static_assert(std::size(INPUT_NAMES) == INPUT_ROWS.size());

constexpr auto BuildMainWindowNames() {
    NameRows<36> t;
    t.Add(ctl::ModelNameEdit, QT_TRANSLATE_NOOP("AccessibleNames", "Velmora Model"));
    t.Add(ctl::MasterVolumeSlider, QT_TRANSLATE_NOOP("AccessibleNames", "Master Volume"));
    t.Add(ctl::MasterMuteCheck, QT_TRANSLATE_NOOP("AccessibleNames", "Master Volume mute"));
    for (std::size_t i = 0; i < INPUT_ROWS.size(); ++i) {
        t.Add(INPUT_ROWS[i].slider, INPUT_NAMES[i].level);
        t.Add(INPUT_ROWS[i].mute, INPUT_NAMES[i].mute);
    }
    t.Add(ctl::DelaySpinner, QT_TRANSLATE_NOOP("AccessibleNames", "Audio delay"));
    t.Add(ctl::SubwooferLevelSpinner, QT_TRANSLATE_NOOP("AccessibleNames", "Subwoofer level"));
    t.Add(ctl::OperationLog, QT_TRANSLATE_NOOP("AccessibleNames", "Operation log"));
    t.Add(ctl::HelpLine, QT_TRANSLATE_NOOP("AccessibleNames", "Help"));
    t.Add(ctl::SpeakerSelectList,
          QT_TRANSLATE_NOOP("AccessibleNames", "Factory EQ speaker select"));
    t.Add(ctl::StereoHpfSpinner, QT_TRANSLATE_NOOP("AccessibleNames", "Factory stereo HPF"));
    t.Add(ctl::CrossoverTypeList,
          QT_TRANSLATE_NOOP("AccessibleNames", "Factory 2.1 crossover type"));
    t.Add(ctl::LeftRightHpfSpinner, QT_TRANSLATE_NOOP("AccessibleNames", "Factory 2.1 L/R HPF"));
    t.Add(ctl::SubLpfSpinner, QT_TRANSLATE_NOOP("AccessibleNames", "Factory 2.1 sub LPF"));
    t.Add(ctl::TwoPointOneHpfSpinner, QT_TRANSLATE_NOOP("AccessibleNames", "Factory 2.1 HPF"));
    t.Add(ctl::LeftRightLimiterSpinner,
          QT_TRANSLATE_NOOP("AccessibleNames", "Factory L/R limiter"));
    t.Add(ctl::SubLimiterSpinner, QT_TRANSLATE_NOOP("AccessibleNames", "Factory sub limiter"));
    // The buttons say what they open in full: a language whose button texts are short, as
    // "Setup" in a row already labelled "Network", would otherwise give two buttons one name.
    t.Add(ctl::NetworkSetupButton, QT_TRANSLATE_NOOP("AccessibleNames", "Network Setup"));
    t.Add(ctl::NetworkStatusButton, QT_TRANSLATE_NOOP("AccessibleNames", "Network Status"));
    t.Add(ctl::MicSetupButton, QT_TRANSLATE_NOOP("AccessibleNames", "Mic Setup"));
    return t;
}

constexpr auto BuildMicSetupNames() {
    NameRows<4> t;
    t.Add(ctl::MicGainList, QT_TRANSLATE_NOOP("AccessibleNames", "Mic gain"));
    t.Add(ctl::MicMuteCheck, QT_TRANSLATE_NOOP("AccessibleNames", "Mic mute"));
    t.Add(ctl::MicHpfSpinner, QT_TRANSLATE_NOOP("AccessibleNames", "Mic HPF"));
    t.Add(ctl::MicMinHpfSpinner, QT_TRANSLATE_NOOP("AccessibleNames", "Mic minimum HPF"));
    return t;
}

constexpr auto BuildNetworkSetupNames() {
    NameRows<4> t;
    t.Add(ctl::TelnetPortList, QT_TRANSLATE_NOOP("AccessibleNames", "Telnet port"));
    t.Add(ctl::StaticIpAddressField, QT_TRANSLATE_NOOP("AccessibleNames", "IP address"));
    t.Add(ctl::SubnetMaskField, QT_TRANSLATE_NOOP("AccessibleNames", "Subnet mask"));
    t.Add(ctl::GatewayField, QT_TRANSLATE_NOOP("AccessibleNames", "Gateway IP"));
    return t;
}

constexpr auto BuildNetworkStatusNames() {
    NameRows<8> t;
    t.Add(ctl::ControlIpAddressText,
          QT_TRANSLATE_NOOP("AccessibleNames", "Network control interface assigned IP address"));
    t.Add(ctl::ControlSubnetMaskText,
          QT_TRANSLATE_NOOP("AccessibleNames", "Network control interface assigned subnet mask"));
    t.Add(ctl::ControlGatewayText,
          QT_TRANSLATE_NOOP("AccessibleNames", "Network control interface assigned gateway IP"));
    t.Add(ctl::ControlMacAddressText, QT_TRANSLATE_NOOP("AccessibleNames", "Network MAC address"));
    t.Add(ctl::DanteIpAddressText,
          QT_TRANSLATE_NOOP("AccessibleNames", "Dante audio interface assigned IP address"));
    t.Add(ctl::DanteSubnetMaskText,
          QT_TRANSLATE_NOOP("AccessibleNames", "Dante audio interface assigned subnet mask"));
    t.Add(ctl::DanteGatewayText,
          QT_TRANSLATE_NOOP("AccessibleNames", "Dante audio interface assigned gateway IP"));
    t.Add(ctl::DanteMacAddressText, QT_TRANSLATE_NOOP("AccessibleNames", "Dante MAC address"));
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
         {QT_TRANSLATE_NOOP("AccessibleNames", "Speaker EQ"),
          QT_TRANSLATE_NOOP("AccessibleNames", "Factory EQ"), nullptr}},
        {res::NetworkSetupDialogTemplate().resourceId, NETWORK_SETUP_NAMES.Span(), {}},
        {res::NetworkStatusDialogTemplate().resourceId, NETWORK_STATUS_NAMES.Span(), {}},
        {res::MicSetupDialogTemplate().resourceId,
         MIC_SETUP_NAMES.Span(),
         {nullptr, nullptr, QT_TRANSLATE_NOOP("AccessibleNames", "Mic EQ")}},
    };
    for (const WindowNames& window : windows) {
        if (window.templateId == templateId) {
            return &window;
        }
    }
    return nullptr;
}

// QT_TRANSLATE_NOOP("AccessibleNames", "<equaliser> band <n> <column>"), as the band's row label
// and the column headings read.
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
    } columns[] = {{row.type, QT_TRANSLATE_NOOP("AccessibleNames", "type")},
                   {row.frequency, QT_TRANSLATE_NOOP("AccessibleNames", "frequency")},
                   {row.q, QT_TRANSLATE_NOOP("AccessibleNames", "Q")},
                   {row.gain, QT_TRANSLATE_NOOP("AccessibleNames", "boost/cut")}};
    for (const auto& column : columns) {
        if (equaliser != nullptr && column.id == id) {
            return Translated(QT_TRANSLATE_NOOP("AccessibleNames", "%1 band %2 %3"))
                .arg(Translated(equaliser))
                .arg(band->band)
                .arg(Translated(column.column));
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
            return Translated(row.name);
        }
    }
    return EqBandName(*window, controlId);
}

}  // namespace zell
