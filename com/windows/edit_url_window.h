#pragma once
// The link editor (frmEditURL) as a Win32 dialog window drawn from the
// form's model.
//
// The window has a fixed dialog frame with a caption and a window menu, no
// minimise or maximise box, and is owned by a hidden window of its own, so
// it has no button in the task bar; it is centred on the work area when it
// appears. Its outer size is the model's width and height, and every
// control sits at its model position and size inside its parent's client
// area, converted with the screen's twips per pixel. Each panel and the
// frame are container windows (the frame draws an etched border under its
// caption); each control is a standard control named as its model:
//   Label    -> STATIC              TextBox  -> EDIT
//   Button   -> BUTTON (push)       CheckBox -> BUTTON (check box)
//   ComboBox -> COMBOBOX (drop-down, or drop-down list when not editable)
//   ListView -> SysListView32 in report view (full-row select and grid
//               lines as the model says, single or multiple selection)
// The control array cmdCancel is named cmdCancel_0, cmdCancel_1 and
// cmdCancel_2 after its indexes. The open-file dialog has no window here:
// Browse reaches the platform's dialogs.
//
// Input goes back into the form's input members and handlers, never into
// logic of the window's own:
//   typing in a text field (EN_CHANGE)   -> frmEditURL::TypeInto, then the caret
//   a caret or selection the user moves  -> the text box's selection
//   focus entering a control             -> frmEditURL::SetFocus (GotFocus handlers)
//   a button click (BN_CLICKED)          -> frmEditURL::Press
//   the check box                        -> frmEditURL::SetChecked
//   typing into / picking in the combo   -> frmEditURL::TypeInto / Pick
//   a click in the list (NM_CLICK), or a -> frmEditURL::ClickRows (lvwLinks_Click)
//   key that moves its row or selection
//   Tab, Return, Escape                  -> frmEditURL::KeyDown (Form_KeyDown first)
//   Shift+Tab                            -> Form_KeyDown, then the focus goes back
//                                           along the panel's tab order
//   other keys                           -> Form_KeyDown, then the control
//   closing from the window menu         -> Form::Unload(FormControlMenu)
// Every control sees its keys in a subclass first, so the form's key
// preview holds whether the keys come from the thread's message loop or
// are sent to the control. After each input the window draws the model
// again: panels, window size, captions, texts, selections, rows and the
// focused control. Text offsets are converted between the model's UTF-8
// bytes and the controls' UTF-16 units.
#include <memory>

#include "com/windows/form_window.h"
#include "platform/screen.h"

namespace com::windows {

class EditUrlWindow : public FormWindow {
 public:
  // Converts twips with `screen`'s twips per pixel.
  explicit EditUrlWindow(platform::Screen& screen);
  ~EditUrlWindow() override;
  EditUrlWindow(const EditUrlWindow&) = delete;
  EditUrlWindow& operator=(const EditUrlWindow&) = delete;

  void Show(module::Form& form, bool activate) override;
  void Hide() override;
  HWND Window() const override;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace com::windows
