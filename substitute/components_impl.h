// SPDX-License-Identifier: Apache-2.0
#pragma once
// The maker's components the command creates (components.cpp).
#include <memory>
#include <string>
#include <string_view>

#include "host/components.h"
#include "substitute/host_part.h"
#include "substitute/members.h"
#include "substitute/observer.h"

namespace substitute::detail {

class ComponentsImpl : public host::Components {
 public:
  explicit ComponentsImpl(std::weak_ptr<Core> core) : core_(std::move(core)) {}
  std::shared_ptr<host::CommandControl> CreateCommandControl() override;
  std::shared_ptr<host::MouseControl> CreateMouseControl() override;
  std::shared_ptr<host::PopupMenuControl> CreatePopupMenuControl() override;
  std::shared_ptr<host::ErrorReporter> CreateErrorReporter() override;
  std::shared_ptr<host::ResourceLocator> CreateResourceLocator() override;
  std::shared_ptr<host::Highlighter> CreateHighlighter() override;
  std::shared_ptr<host::ApplicationAccessor> CreateApplicationAccessor() override;

 private:
  // Fails once the core is gone, otherwise counts the call. The result is borrowed for the length
  // of the calling method.
  Core* Enter(MemberId member) const;
  // Weak, so that a factory still held by a command does not keep the core alive.
  std::weak_ptr<Core> core_;
};

// One line for a report on the standard error stream.
std::string ReportLine(const Report& report);

}  // namespace substitute::detail
