// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "host/document.h"
#include "host/window.h"

namespace host {

// Receives the application's events. Arguments passed by reference may be
// written by a handler (the command leaves them untouched).
class ApplicationEventHandler {
 public:
  virtual ~ApplicationEventHandler() = default;
  virtual void BeforeDocumentClose(const std::shared_ptr<Document>& /*document*/,
                                   bool& /*to_be_saved*/, bool& /*cancel*/) {}
  virtual void BeforeWindowClose(const std::shared_ptr<Window>& /*window*/, bool& /*cancel*/) {}
};

// The application's event source.
class ApplicationEvents : public Object {
 public:
  // Connects `handler` until the returned connection is released. The
  // handler must outlive the connection.
  virtual ConnectionPtr Connect(ApplicationEventHandler& handler) = 0;
};

class Application : public Object {
 public:
  virtual bool SuspendedFlag() = 0;
  virtual void SetSuspendedFlag(bool flag) = 0;
  virtual std::int32_t ContextHandle() = 0;
  // The prompt line; an empty text clears it.
  virtual void SetStatusText(const std::string& text) = 0;
  virtual std::shared_ptr<Document> ActiveDocument() = 0;
  virtual std::shared_ptr<Window> ActiveWindow() = 0;
  virtual std::shared_ptr<host::Documents> Documents() = 0;
  virtual std::shared_ptr<ApplicationEvents> EventObject() = 0;
  // Redraws after highlights change.
  virtual void Refresh() = 0;
  // The application's key name under the maker's registry branch.
  virtual std::string RegistryName() = 0;
};

}  // namespace host
