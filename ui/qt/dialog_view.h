// SPDX-License-Identifier: Apache-2.0
#pragma once
// A window the user works in (a module::DialogForm, such as the link
// editor frmEditURL) as a Qt dialog drawn from the form's model.
//
// The dialog is a QDialog named as the form, framed as the form's style
// says (the link editor: fixed size, without minimise and maximise
// buttons, centred on the screen when it appears). Its client area is the
// model's width and height, converted with the screen's twips per pixel.
// Each panel is a QWidget, and each control is a widget at its model
// position and size, carrying its model name as its object name:
//   Panel    -> QWidget         Frame    -> QGroupBox
//   Label    -> QLabel          TextBox  -> QLineEdit
//   Button   -> QPushButton     CheckBox -> QCheckBox
//   ComboBox -> QComboBox (editable per model)
//   ListView -> QTableWidget    (report view: one column per model column,
//                whole-row selection, single or extended selection)
// A control array's controls are named after their indexes (cmdCancel_0,
// cmdCancel_1, cmdCancel_2). Controls without a window of their own (the
// open-file dialog) get no widget.
//
// Input goes back into the form's input members, never into logic of the
// view's own:
//   typing into a text field      -> DialogForm::TypeInto, then the caret
//   focus entering a control      -> DialogForm::SetFocus (GotFocus handlers)
//   a button click                -> DialogForm::Press (its Click handler)
//   the check box                 -> DialogForm::SetChecked
//   typing into / picking in combo -> DialogForm::TypeInto / Pick
//   a click in the list, or a key -> DialogForm::ClickRows (the list's Click)
//   that moves its row or selection
//   every key                     -> DialogForm::KeyDown; the keys it does
//                                    not keep (all but Tab, Shift+Tab,
//                                    Return, Escape) go on to the widget
//   closing from the title bar    -> Form::Unload(FormControlMenu)
// After each of these the view draws the model again: panels, window size,
// captions, texts, selections, rows and the focused control.
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "module/form.h"
#include "platform/screen.h"
#include "ui/qt/qt_window_binding.h"

class QDialog;
class QWidget;

namespace module {
class Control;
}  // namespace module

namespace desktop {

class DialogView : public FormView {
 public:
  // Converts twips with `screen`'s twips per pixel. `parent` (may be none)
  // is the window the dialog belongs to.
  DialogView(platform::Screen& screen, QWidget* parent);
  ~DialogView() override;
  DialogView(const DialogView&) = delete;
  DialogView& operator=(const DialogView&) = delete;

  void Show(module::Form& form, bool activate) override;
  void Hide() override;
  QWidget* Window() override;

  // The object name of a model control's widget.
  static QString WidgetName(const module::Control& control);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
