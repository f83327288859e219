// SPDX-License-Identifier: Apache-2.0
// The libFuzzer entry point of one target (TSQ_FUZZ_TARGET names its body):
// a failed check prints what failed and aborts, which libFuzzer reports as
// a crash and keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "targets/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    TSQ_FUZZ_TARGET(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const fuzz::CheckFailure& failure) {
    std::fprintf(stderr, "check failed: %s\n", failure.what());
    std::abort();
  }
  return 0;
}
