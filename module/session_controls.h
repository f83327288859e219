// SPDX-License-Identifier: Apache-2.0
#pragma once
// The controls of a command session as the behaviours reach them: the
// host's command, mouse and popup-menu controls, the hover timer, and the
// flag that a popup menu is up. The session's hidden form (the top's
// frmHyperlinks) implements it; nothing below the top knows that form.
#include <string>

#include "host/command_control.h"
#include "host/mouse_control.h"
#include "host/popup_menu_control.h"
#include "module/form.h"
#include "platform/timer.h"

namespace module {

class SessionControls : public Form {
 public:
  using Form::Form;

  // The host's command control; the first use loads the form. Setting its
  // done flag ends the command.
  virtual host::CommandControl& kvCommand1() = 0;
  // The host's mouse control, which sets the pointer's cursor; the first
  // use loads the form.
  virtual host::MouseControl& kvMouse1() = 0;
  // The host's popup-menu control; the first use loads the form.
  virtual host::PopupMenuControl& tsqPopupMenu() = 0;
  // The hover timer, whose ticks refresh the tooltip. Throws host::Error
  // (object not set) once the form has released it.
  virtual platform::Timer& Timer1() = 0;

  // The file of the session's language resource library, which holds the
  // cursors; empty before a session has started.
  virtual const std::string& ResourceLibraryPath() const = 0;
  virtual void SetResourceLibraryPath(std::string path) = 0;
  // Reads the session's texts from the language resource library, a
  // failure reported under the form's label.
  virtual void LoadResourceStrings() = 0;
  // Whether a popup menu is up, or was dismissed and the next click only
  // brings prompt and cursor back.
  virtual bool PopupShown() const = 0;
  virtual void SetPopupShown(bool shown) = 0;

  // Asks the host to end the command; a failure is reported under the
  // form's label.
  virtual void ExitHyperlink() = 0;
};

}  // namespace module
