// SPDX-License-Identifier: Apache-2.0
#pragma once
// How the command's windows reach the screen: a binding renders a form's
// model when it is shown and removes it when it is hidden. The scripted
// binding prints them, the desktop binding draws real windows.

namespace module {

class Form;

class WindowBinding {
 public:
  virtual ~WindowBinding() = default;
  // `activate` False: shown without taking the focus from the drawing.
  virtual void FormShown(const Form& form, bool activate) = 0;
  virtual void FormHidden(const Form& form) = 0;
  // Runs the user's input to a form shown modally, returning once the form
  // is hidden or unloaded.
  virtual void RunModal(Form& form) = 0;
};

}  // namespace module
