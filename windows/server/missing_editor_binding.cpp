// SPDX-License-Identifier: Apache-2.0
#include "windows/server/missing_editor_binding.h"

#include "editor/frm_edit_url.h"
#include "host/error.h"

namespace windows::server {

// Forwards form events to the wrapped binding when there is one, and stops the link editor from
// being run modally where no window can show it.
MissingEditorBinding::MissingEditorBinding(module::WindowBinding* windows, EditorCheck has_editor)
    : windows_(windows), has_editor_(std::move(has_editor)) {}

void MissingEditorBinding::FormShown(const module::Form& form, bool activate) {
  if (windows_) windows_->FormShown(form, activate);
}

void MissingEditorBinding::FormHidden(const module::Form& form) {
  if (windows_) windows_->FormHidden(form);
}

void MissingEditorBinding::RunModal(module::Form& form) {
  const bool editor = dynamic_cast<editor::frmEditURL*>(&form) != nullptr;
  // An empty `has_editor_` counts as no editor; calling it unchecked would throw
  // std::bad_function_call.
  if (editor && !(windows_ && has_editor_ && has_editor_(form))) {
    // Hidden before the throw, so the form doesn't stay marked as shown once the error leaves.
    form.Hide();
    throw host::Error(kErrActionNotSupported, host::kCommandSource, kEditorUnavailable);
  }
  if (windows_) {
    windows_->RunModal(form);
  } else {
    form.Hide();
  }
}

}  // namespace windows::server
