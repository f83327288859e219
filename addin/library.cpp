#include "addin/library.h"

#include "addin/c_hyperlinks.h"

namespace addin {

Library::Library(host::Components& components, platform::Platform& platform)
    : components_(components), platform_(platform) {}

Library::~Library() = default;

std::shared_ptr<CHyperlinks> Library::CreateHyperlinks() {
  return std::make_shared<CHyperlinks>(*this);
}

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

}  // namespace addin
