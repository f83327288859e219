// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the session's hidden form does, as one table that every window
// binding's test runs against its real window: it is never shown, whatever
// the command asks, and never takes the focus from the drawing; it has a
// title bar with the window menu and stays out of the task bar; closing it
// from its window menu ends the command and keeps the form, whose window
// carries the host's controls. Having never the focus, it gets no keys.
#include <functional>
#include <string>

#include "addin/frm_hyperlinks.h"
#include "support/window_probe.h"

namespace testing_support {

// The hidden form's window as the table asks it.
class HiddenFormProbe : public FramedWindowProbe {
 public:
  // Whether the window is still there.
  virtual bool Exists() = 0;
  virtual std::string Caption() = 0;
  // The user closes the window from its window menu.
  virtual void CloseFromWindowMenu() = 0;
};

// What is done to the form or its window.
enum class HiddenFormAction {
  kShowWithTheFocus,
  kShowWithoutTheFocus,
  kCloseFromTheWindowMenu,
};

struct HiddenFormCase {
  const char* what;
  HiddenFormAction action;
  // Afterwards.
  bool command_runs;
  bool form_loaded;
};

const std::vector<HiddenFormCase>& HiddenFormCases();

// What runs while the session runs: its hidden form, a probe of the
// binding's window of it (made before), and whether the command runs once
// the host has answered what is pending.
using HiddenFormSteps = std::function<void(addin::frmHyperlinks& form, HiddenFormProbe& probe,
                                           const std::function<bool()>& command_runs)>;
// Starts a command session of its own whose drawing window is active, makes
// the binding's window of the hidden form and runs `steps`. A binding's test
// makes one.
using OpenHiddenForm = std::function<void(const HiddenFormSteps& steps)>;

// Runs every case of the table through `open`.
void RunHiddenFormTable(const OpenHiddenForm& open);

}  // namespace testing_support
