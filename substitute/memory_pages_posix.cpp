// SPDX-License-Identifier: Apache-2.0
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

#include "substitute/memory_pages.h"

namespace substitute {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Pages given in one call while large ones are asked for.
constexpr std::size_t kStep = std::size_t{4} << 20;
// A step slower than this a megabyte had its large pages made for it:
// small pages take about 0.3 ms a megabyte, large ones at hand a tenth of
// that, large ones the system must first make 2 ms and more.
constexpr auto kSmallPagesPerMegabyte = std::chrono::microseconds(1000);

// After a step slow to come in large pages, this many bytes are given in
// small ones before large ones are asked for again, twice as many after
// each slow step that follows, and this many again once a step came fast:
// the system may have made some meanwhile, and one without any costs a
// slow step each time the stretch doubles.
constexpr std::size_t kSmallAfterSlowStep = std::size_t{64} << 20;

// The bytes still to be given in small pages (none while large ones are
// asked for), and the stretch of small pages after the next slow step.
std::atomic<std::size_t> small_pages_left{0};
std::atomic<std::size_t> next_small_stretch{kSmallAfterSlowStep};

std::uintptr_t PageSize() {
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

}  // namespace

void AdviseLargePages(void* start, std::size_t bytes) noexcept {
#ifdef MADV_HUGEPAGE
  if (bytes < kLargePage) return;
  ::madvise(start, bytes, MADV_HUGEPAGE);
#else
  (void)start;
  (void)bytes;
#endif
}

void PreparePages(void* start, std::size_t bytes) noexcept {
#ifdef MADV_POPULATE_WRITE
  // Every page the range touches: the first and last may be shared with
  // memory around it, which the advice leaves as it is.
  if (bytes == 0) return;
  const std::uintptr_t page = PageSize();
  auto at = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(start) + bytes;
  // In steps, each timed while large pages are asked for: a system slow to
  // make them holds the program up for one step.
  using Clock = std::chrono::steady_clock;
  while (at < end) {
    const std::size_t step = std::min<std::uintptr_t>(kStep, end - at);
    void* const from = reinterpret_cast<void*>(at);
    const std::size_t small = small_pages_left.load(std::memory_order_relaxed);
    if (small > 0) {
#ifdef MADV_NOHUGEPAGE
      // Pages of a block advised for large ones, given as small ones.
      if (step >= kLargePage) ::madvise(from, step, MADV_NOHUGEPAGE);
#endif
      // Older systems refuse the advice; the pages then come as written.
      ::madvise(from, step, MADV_POPULATE_WRITE);
      small_pages_left.store(small > step ? small - step : 0, std::memory_order_relaxed);
    } else {
      const Clock::time_point asked = Clock::now();
      ::madvise(from, step, MADV_POPULATE_WRITE);
      if (step >= kLargePage) {
        if (Clock::now() - asked > kSmallPagesPerMegabyte * (step >> 20)) {
          const std::size_t stretch = next_small_stretch.load(std::memory_order_relaxed);
          small_pages_left.store(stretch, std::memory_order_relaxed);
          next_small_stretch.store(2 * stretch, std::memory_order_relaxed);
        } else {
          next_small_stretch.store(kSmallAfterSlowStep, std::memory_order_relaxed);
        }
      }
    }
    at += step;
  }
#else
  (void)start;
  (void)bytes;
#endif
}

bool DiscardPages(char* start, std::size_t bytes) noexcept {
  const std::uintptr_t page = PageSize();
  const auto begin = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
  if (end <= begin) return true;  // no whole page: nothing to give back yet
  // Private memory given back reads as zero pages when touched again.
  return ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0;
}

}  // namespace substitute
