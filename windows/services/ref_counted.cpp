// SPDX-License-Identifier: Apache-2.0
#include "windows/services/ref_counted.h"

namespace platform::win32 {

namespace {
std::atomic<long> live_objects{0};
}  // namespace

long LiveObjects() { return live_objects; }

namespace detail {
void ObjectMade() { ++live_objects; }
void ObjectGone() { --live_objects; }
}  // namespace detail

}  // namespace platform::win32
