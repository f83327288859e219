// SPDX-License-Identifier: Apache-2.0
#pragma once
// A window the user works in (a module::DialogForm, such as the link
// editor frmEditURL) as a Win32 dialog window drawn from the form's model.
//
// The window has a caption and a window menu, a frame and minimise and
// maximise boxes as the form's style says (the link editor: a fixed dialog
// frame, neither box), and is owned by a hidden window of its own, so it
// has no button in the task bar; it is centred on the work area when it
// appears, when the style says so. Its outer size is the model's width and
// height, and every control sits at its model position and size inside its
// parent's client area, converted with the screen's twips per pixel. Each
// panel and frame is a container window (a frame draws an etched border
// under its caption); each control is a standard control named as its
// model:
//   Label    -> STATIC              TextBox  -> EDIT
//   Button   -> BUTTON (push)       CheckBox -> BUTTON (check box)
//   ComboBox -> COMBOBOX (drop-down, or drop-down list when not editable)
//   ListView -> SysListView32 in report view (full-row select and grid
//               lines as the model says, single or multiple selection)
// A control array's controls are named after their indexes (cmdCancel_0,
// cmdCancel_1, cmdCancel_2). Controls without a window of their own (the
// open-file dialog) get none.
//
// Input goes back into the form's input members, never into logic of the
// window's own:
//   typing in a text field (EN_CHANGE)   -> DialogForm::TypeInto, then the caret
//   a caret or selection the user moves  -> the text box's selection
//   focus entering a control             -> DialogForm::SetFocus (GotFocus handlers)
//   a button click (BN_CLICKED)          -> DialogForm::Press
//   the check box                        -> DialogForm::SetChecked
//   typing into / picking in the combo   -> DialogForm::TypeInto / Pick
//   a click in the list (NM_CLICK), or a -> DialogForm::ClickRows (the list's Click)
//   key that moves its row or selection
//   every key                            -> DialogForm::KeyDown; the keys it does
//                                           not keep (all but Tab, Shift+Tab,
//                                           Return, Escape) go on to the control
//   closing from the window menu         -> Form::Unload(FormControlMenu)
// Every control sees its keys in a subclass first, so the form's key
// preview holds whether the keys come from the thread's message loop or
// are sent to the control. After each input the window draws the model
// again: panels, window size, captions, texts, selections, rows and the
// focused control. Text offsets are converted between the model's UTF-8
// bytes and the controls' UTF-16 units.
#include <memory>

#include "module/dialog_form.h"
#include "platform/screen.h"
#include "windows/views/form_window.h"

namespace windows::views {

class DialogWindow : public FormWindow {
 public:
  // Converts twips with `screen`'s twips per pixel. The window takes its
  // name and frame from `form` (it keeps no reference to it), so that it
  // can be found by the form's name before it is first shown.
  DialogWindow(platform::Screen& screen, const module::DialogForm& form);
  ~DialogWindow() override;
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  void Show(module::Form& form, bool activate) override;
  void Hide() override;
  HWND Window() const override;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace windows::views
