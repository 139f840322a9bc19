// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// What the process holds of the system, sampled before and after many repetitions of the same
// work to catch what each repetition keeps.
namespace zell::faults {

// Open file descriptors of this process (the descriptor used to count them excluded).
int OpenDescriptorCount();

// Resident memory of this process in bytes.
std::size_t ResidentBytes();

}  // namespace zell::faults
