#pragma once
// The link editor (frmEditURL) as a Qt dialog drawn from the form's model.
//
// The dialog is a fixed-size QDialog named "frmEditURL" without minimise
// and maximise buttons, centred on the screen when it appears. Its client
// area is the model's width and height, converted with the screen's twips
// per pixel. Each panel (picLinks, picEdit, picSheets) is a QWidget, and
// each control is a widget at its model position and size, carrying its
// model name as its object name:
//   Label     -> QLabel          TextBox  -> QLineEdit
//   Button    -> QPushButton     CheckBox -> QCheckBox
//   Frame     -> QGroupBox       ComboBox -> QComboBox (editable per model)
//   ListView  -> QTableWidget    (report view: one column per model column,
//                whole-row selection, single or extended selection)
// The control array cmdCancel is named cmdCancel_0, cmdCancel_1 and
// cmdCancel_2 after its indexes. The open-file dialog has no widget: Browse
// reaches the platform's dialogs (QFileDialog).
//
// Input goes back into the form's input members and handlers, never into
// logic of the view's own:
//   typing into a text field      -> frmEditURL::TypeInto, then the caret
//   focus entering a control      -> frmEditURL::SetFocus (GotFocus handlers)
//   a button click                -> frmEditURL::Press (its Click handler)
//   the check box                 -> frmEditURL::SetChecked
//   typing into / picking in combo -> frmEditURL::TypeInto / Pick
//   a click in the list, or a key -> frmEditURL::ClickRows (lvwLinks_Click)
//   that moves its row or selection
//   Tab, Return, Escape           -> frmEditURL::KeyDown (Form_KeyDown first)
//   other keys                    -> Form_KeyDown, then the focused widget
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

namespace editor {
class frmEditURL;
}  // namespace editor
namespace module {
class Control;
}  // namespace module

namespace desktop {

class EditUrlView : public FormView {
 public:
  // Converts twips with `screen`'s twips per pixel. `parent` (may be none)
  // is the window the dialog belongs to.
  EditUrlView(platform::Screen& screen, QWidget* parent);
  ~EditUrlView() override;
  EditUrlView(const EditUrlView&) = delete;
  EditUrlView& operator=(const EditUrlView&) = delete;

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
