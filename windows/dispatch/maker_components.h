// SPDX-License-Identifier: Apache-2.0
#pragma once
// The maker's four components over IDispatch, their members bound by name.
#include <memory>
#include <string>
#include <vector>

#include "host/components.h"
#include "windows/dispatch/dispatch_adapter.h"

namespace windows::dispatch {

class ErrorReporterObject : public host::ErrorReporter, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  void ReportError(const std::string& source, const std::string& description,
                   const std::string& help_file, std::int32_t help_context, std::int32_t number,
                   const std::string& label, std::int32_t style, std::int32_t reserved_number,
                   bool reserved_flag) override;
};

class ResourceLocatorObject : public host::ResourceLocator, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  void SetPrefix(const std::string& prefix) override;
  std::string ResourceFileName() override;
  void SetBasePath(const std::string& path) override;
};

class HighlighterObject : public host::Highlighter, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  void SetContext(std::int32_t context) override;
  // The application goes by reference; a different object handed back
  // replaces `application`.
  void Attach(std::shared_ptr<host::Application>& application) override;
  // The objects go as a collection of the command's own (Count, Item,
  // _NewEnum); each must be an object of this adapter (else 13).
  void Highlight(const std::vector<std::shared_ptr<host::GraphicObject>>& objects, double a,
                 double b, double c, bool flag) override;
  void Clear() override;
};

class ApplicationAccessorObject : public host::ApplicationAccessor, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  std::shared_ptr<host::Application> Application() override;
};

}  // namespace windows::dispatch
