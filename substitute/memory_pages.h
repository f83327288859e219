// SPDX-License-Identifier: Apache-2.0
#pragma once
// Giving the system back the memory behind part of a buffer that is still
// held, so that bytes read once and not needed again take no memory.
#include <cstddef>

namespace substitute {

// Gives back the memory of the whole pages within [start, start + bytes) of
// a buffer this program owns; those bytes read as zero afterwards, and the
// bytes around them keep their values. False where the system is not asked
// (Windows), in which case nothing changed.
bool DiscardPages(char* start, std::size_t bytes) noexcept;

}  // namespace substitute
