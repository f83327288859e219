// SPDX-License-Identifier: Apache-2.0
#pragma once
// The memory behind a block or part of a buffer: the system's large pages
// asked for while it has them at hand, pages given at once for memory about
// to be filled, and given back for bytes read once and not needed again
// while the buffer is still held.
#include <cstddef>

namespace substitute {

// Asks for the system's large pages for a block of `bytes` at `start`,
// taken from the system for this program alone. A large page costs a tenth
// of the small ones it replaces when the system has one free; when it has
// none, it stops the program to make one, which PreparePages bounds.
void AdviseLargePages(void* start, std::size_t bytes) noexcept;

// Has the system give the pages of [start, start + bytes) now, a few
// megabytes a call, rather than one fault at a time as each is first
// written: for memory about to be filled. When the pages of a block advised
// for large ones come slower than small ones would, the system had to make
// them: the next 64 MB this program prepares take small pages, then large
// ones are asked for again (after 128 MB if that step is slow again, and so
// on). Advice: where the system does not take it, the pages come as they
// are written.
void PreparePages(void* start, std::size_t bytes) noexcept;

// Gives back the memory of the whole pages within [start, start + bytes) of
// a buffer this program owns; those bytes read as zero afterwards, and the
// bytes around them keep their values. False where the system is not asked
// (Windows), in which case nothing changed.
bool DiscardPages(char* start, std::size_t bytes) noexcept;

}  // namespace substitute
