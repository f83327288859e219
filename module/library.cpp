// SPDX-License-Identifier: Apache-2.0
#include "module/library.h"

namespace module {

// Caches two services created on demand; a creation that throws or yields null leaves the cache
// empty, so the next call tries again. Both constructor arguments must outlive the library.
Library::Library(host::Components& components, platform::Platform& platform)
    : components_(components), platform_(platform) {}

Library::~Library() = default;

std::shared_ptr<host::ErrorReporter> Library::Reporter() {
  if (!reporter_) {
    reporter_ = components_.CreateErrorReporter();
  }
  return reporter_;
}

std::shared_ptr<host::ApplicationAccessor> Library::ApplicationAccessor() {
  if (!accessor_) {
    accessor_ = components_.CreateApplicationAccessor();
  }
  return accessor_;
}

}  // namespace module
