// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "SweepCases.h"

// The parts of the sweep table, one file each: the write exchanges of the report catalogue,
// the reads, and the configuration files.
namespace zell::faults {

// The same step name for every transfer, as most exchanges log it.
std::vector<ExpectedTransfer> Uniform(const std::string& step,
                                      std::initializer_list<const char*> transfers);

void AddWriteCases(std::vector<SweepCase>& cases, const sim::AmpVariant& variant);
void AddReadCases(std::vector<SweepCase>& cases, const sim::AmpVariant& variant);
void AddFileCases(std::vector<SweepCase>& cases, const sim::AmpVariant& variant);

}  // namespace zell::faults
