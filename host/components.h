// SPDX-License-Identifier: Apache-2.0
#pragma once
// The maker's components and the factory through which the command gets
// them and the host's controls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/application.h"
#include "host/command_control.h"
#include "host/graphic_object.h"
#include "host/mouse_control.h"
#include "host/popup_menu_control.h"

namespace host {

inline constexpr std::int32_t kWarningStyle = 48;

// Shows or records a failure report; created once and kept for the
// library's life.
class ErrorReporter : public Object {
 public:
  virtual void ReportError(const std::string& source, const std::string& description,
                           const std::string& help_file, std::int32_t help_context,
                           std::int32_t number, const std::string& label, std::int32_t style,
                           std::int32_t reserved_number, bool reserved_flag) = 0;
};

// Picks the language resource library for the user's language.
class ResourceLocator : public Object {
 public:
  virtual void SetPrefix(const std::string& prefix) = 0;
  // The full file name of the language resource library.
  virtual std::string ResourceFileName() = 0;
  virtual void SetBasePath(const std::string& path) = 0;
};

// Marks graphic objects in the drawing.
class Highlighter : public Object {
 public:
  virtual void SetContext(std::int32_t context) = 0;
  // Attaches to the application; may replace `application` by the
  // reference the command is to use from then on.
  virtual void Attach(std::shared_ptr<Application>& application) = 0;
  virtual void Highlight(const std::vector<std::shared_ptr<GraphicObject>>& objects, double a,
                         double b, double c, bool flag) = 0;
  virtual void Clear() = 0;
};

// Gives the running host application, or none.
class ApplicationAccessor : public Object {
 public:
  virtual std::shared_ptr<host::Application> Application() = 0;
};

// Creates the host's controls for the command's hidden form and the maker's
// components. Each Create call makes a new instance.
class Components {
 public:
  virtual ~Components() = default;
  virtual std::shared_ptr<host::CommandControl> CreateCommandControl() = 0;
  virtual std::shared_ptr<host::MouseControl> CreateMouseControl() = 0;
  virtual std::shared_ptr<host::PopupMenuControl> CreatePopupMenuControl() = 0;
  virtual std::shared_ptr<host::ErrorReporter> CreateErrorReporter() = 0;
  virtual std::shared_ptr<host::ResourceLocator> CreateResourceLocator() = 0;
  virtual std::shared_ptr<host::Highlighter> CreateHighlighter() = 0;
  virtual std::shared_ptr<host::ApplicationAccessor> CreateApplicationAccessor() = 0;
};

}  // namespace host
