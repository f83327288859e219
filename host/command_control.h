// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <memory>

#include "host/application.h"

namespace host {

// The host's command object, handed to the command by the host; opaque.
class Command : public Object {};

// What the command control's "Application" gives: its "kelApplication" is
// the host application.
class CommandApplication : public Object {
 public:
  virtual std::shared_ptr<Application> kelApplication() = 0;
};

// Events the command control raises on its form.
class CommandControlEvents {
 public:
  virtual ~CommandControlEvents() = default;
  virtual void Initialize() = 0;
  virtual void Activate() = 0;
  virtual void Terminate() = 0;
};

// The host's command control (kvCommand).
class CommandControl : public Object {
 public:
  // Attaches the host's command object; the control then raises Initialize.
  virtual void SetCommand(const std::shared_ptr<host::Command>& command) = 0;
  virtual std::shared_ptr<CommandApplication> Application() = 0;
  // True ends the command: the control then raises Terminate.
  virtual void SetDone(bool done) = 0;
  // Connects the form's handlers until the connection is released.
  virtual ConnectionPtr Connect(CommandControlEvents& events) = 0;
};

}  // namespace host
