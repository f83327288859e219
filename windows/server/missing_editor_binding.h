// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's windows in a build whose window binding has no window for
// the link editor yet: every form goes to the binding it wraps (none: no
// form is drawn), but showing the editor modally, which nobody could answer,
// hides it again and fails with a clear message, which the procedure that
// opened it reports under its own label.
#include <cstdint>
#include <functional>

#include "module/form.h"
#include "module/window_binding.h"

namespace windows::server {

// "Object doesn't support this action": the number the editor's absence
// is reported with.
inline constexpr std::int32_t kErrActionNotSupported = 445;
// What the report says.
inline constexpr const char* kEditorUnavailable =
    "The link editor is not available in this build of the command";

class MissingEditorBinding : public module::WindowBinding {
 public:
  // Whether `windows` can draw and run the link editor form it is given.
  using EditorCheck = std::function<bool(module::Form& editor)>;

  // `windows` (not owned, may be none) draws the forms; `has_editor` says
  // whether it has the editor's window (none: it never has).
  explicit MissingEditorBinding(module::WindowBinding* windows, EditorCheck has_editor = {});

  // Passed on to the wrapped binding.
  void FormShown(const module::Form& form, bool activate) override;
  void FormHidden(const module::Form& form) override;
  // The link editor without a window: hidden again, then host::Error 445
  // (kEditorUnavailable). Any other form runs modally in the wrapped
  // binding, or is hidden again at once without one.
  void RunModal(module::Form& form) override;

 private:
  module::WindowBinding* windows_;
  EditorCheck has_editor_;
};

}  // namespace windows::server
