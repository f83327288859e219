// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the link editor does on each of its panels, as one table that every
// window binding's test runs against its real windows: where the focus
// opens, the order Tab goes through the controls and Shift+Tab back, the
// default button, the widths of the list's columns, and what Return and
// Escape do.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/frm_edit_url.h"
#include "support/window_probe.h"

namespace testing_support {

// What a key does to the shown dialog.
enum class KeyOutcome {
  kHides,   // hidden, still loaded: the next showing finds it as it was
  kCloses,  // unloaded
  kStays,   // still shown, the focus where it was
};

struct EditUrlCase {
  const char* panel;  // what the user sees
  std::int16_t mode;  // the session's DialogMode
  // The object has links (the lists show them; the edit mode edits one).
  bool linked;
  // A link into the open drawing, added: the sheet panel, which opens with
  // no control focused.
  bool to_sheets;
  // The focus as the panel opens, then after each Tab; the names of the
  // controls' windows ("" for none).
  std::vector<std::string> tab;
  // From where the Tabs ended, the focus after each Shift+Tab.
  std::vector<std::string> shift_tab;
  std::vector<std::string> default_buttons;
  // lvwLinks's columns in pixels at 15 twips a pixel, where the panel
  // shows the list: the model's third and two thirds of its 5655 twips,
  // the second ending at the edge of the 375 pixels inside the list's
  // border.
  std::vector<int> columns;
  KeyOutcome enter;
  KeyOutcome escape;
};

const std::vector<EditUrlCase>& EditUrlCases();

// What runs while the dialog is shown: the form, a probe of the binding's
// real window, and the full name of the drawing the session runs on (a
// link into it brings the sheet panel).
using EditUrlSteps = std::function<void(editor::frmEditURL& form, DialogProbe& probe,
                                        const std::string& drawing_path)>;
// Opens the link editor for `c` (its mode, on an object with or without
// links; for the edit mode one of the object's links as the current one)
// in a session of its own and runs `steps` while it is shown modally;
// returns once the showing ended. A binding's test makes one.
using OpenEditUrl = std::function<void(const EditUrlCase& c, const EditUrlSteps& steps)>;

// Runs every case of the table through `open`.
void RunEditUrlTable(const OpenEditUrl& open);

}  // namespace testing_support
