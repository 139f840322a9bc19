// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampmodel/ReportField.h"

#include <algorithm>

namespace zell::sim {
namespace {

// Converts between report payload bytes and the storage a ReportField refers to. Encoding and
// decoding each visit the field with one lambda per kind of storage, which Overloaded joins into a
// single callable. Numbers wider than a byte travel high byte first, and signed values travel as
// their two's complement byte. Neither direction checks the buffer size, so callers must supply at
// least the report's payload length.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without C++20's deduction for aggregates (clang 14, which the fuzz
// build uses).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// High byte first whatever the host's byte order: 1000 is written as 0x03, 0xE8.
void PutU16(std::uint16_t value, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(value >> 8);
    out[1] = static_cast<std::uint8_t>(value & 0xFF);
}

std::uint16_t GetU16(const std::uint8_t* in) {
    // The bytes are widened to int before the shift, so no bits are lost: 0x03, 0xE8 gives 768 +
    // 232 = 1000.
    return static_cast<std::uint16_t>((in[0] << 8) | in[1]);
}

}  // namespace

// Writes only the bytes the field covers and leaves the rest of out untouched; a command field
// writes nothing at all.
void EncodeField(const ReportField& field, std::span<std::uint8_t> out) {
    std::visit(
        Overloaded{
            [&](const std::uint8_t* v) { out[0] = *v; },
            [&](const std::int8_t* v) { out[0] = static_cast<std::uint8_t>(*v); },
            [&](const std::uint16_t* v) { PutU16(*v, out.data()); },
            [&](EqBand* band) {
                // A band takes five bytes: type, gain, Q, then the frequency in two. DecodeField
                // must keep the same layout.
                out[0] = band->type;
                // A gain of -6 half-dB steps, or -3 dB, is sent as 0xFA.
                out[1] = static_cast<std::uint8_t>(band->gain);
                out[2] = band->q;
                PutU16(band->frequency, out.data() + 3);
            },
            [&](std::span<std::uint8_t> bytes) {
                std::copy(bytes.begin(), bytes.end(), out.begin());
            },
            [&](std::span<std::int8_t> levels) {
                std::transform(levels.begin(), levels.end(), out.begin(),
                               [](std::int8_t l) { return static_cast<std::uint8_t>(l); });
            },
            [&](const SelectorField& s) { out[0] = *s.value; },
            [&](const ConstantField& c) { std::copy(c.bytes.begin(), c.bytes.end(), out.begin()); },
            [&](CommandField) {},
        },
        field);
}

// Returns false when the field refuses the write, in which case nothing is changed. Constants and
// commands always refuse, so a command has to be carried out elsewhere.
bool DecodeField(const ReportField& field, std::span<const std::uint8_t> in) {
    return std::visit(Overloaded{
                          [&](std::uint8_t* v) {
                              *v = in[0];
                              return true;
                          },
                          [&](std::int8_t* v) {
                              *v = static_cast<std::int8_t>(in[0]);
                              return true;
                          },
                          [&](std::uint16_t* v) {
                              *v = GetU16(in.data());
                              return true;
                          },
                          [&](EqBand* band) {
                              // Values are stored as received, without a range check, so that a
                              // later read returns the same bytes.
                              band->type = in[0];
                              band->gain = static_cast<std::int8_t>(in[1]);
                              band->q = in[2];
                              band->frequency = GetU16(in.data() + 3);
                              return true;
                          },
                          [&](std::span<std::uint8_t> bytes) {
                              // The field's size sets the count, so extra input is ignored, but
                              // shorter input would be read past its end.
                              std::copy_n(in.begin(), bytes.size(), bytes.begin());
                              return true;
                          },
                          [&](std::span<std::int8_t> levels) {
                              std::ranges::transform(in.first(levels.size()), levels.begin(),
                                                     [](std::uint8_t b) { return std::int8_t(b); });
                              return true;
                          },
                          [&](const SelectorField& s) {
                              // Checked before storing, so a refused value leaves the old
                              // selection in place. With a count of 9, 8 is accepted and 9
                              // refused.
                              if (in[0] >= s.count) {
                                  return false;
                              }
                              *s.value = in[0];
                              return true;
                          },
                          [&](const ConstantField&) { return false; },
                          [&](CommandField) { return false; },
                      },
                      field);
}

}  // namespace zell::sim
