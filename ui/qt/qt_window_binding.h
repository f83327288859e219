// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's windows as Qt windows: a window binding that draws each
// form's model in a Qt view when the form is shown, removes it when it is
// hidden, and runs a nested event loop while a form is shown modally. The
// views only render models and feed input back to the forms; what the
// windows do stays in the core.
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

#include "module/control.h"
#include "module/form.h"
#include "module/modal_stack.h"
#include "module/window_binding.h"
#include "module/window_registry.h"
#include "platform/screen.h"
#include "tooltip/frm_tooltip.h"

namespace desktop {

// A form's geometry in twips as a rectangle in pixels; a resolution of 0
// twips per pixel leaves the numbers as they are.
QRect PixelRect(const module::FormGeometry& geometry, std::int32_t twips_per_pixel_x,
                std::int32_t twips_per_pixel_y);

// The Qt window of one form. A view is made when its form is first shown
// and kept for the binding's life; it holds no reference to the form
// between calls, as forms come and go with the command.
class FormView {
 public:
  virtual ~FormView() = default;
  // Draws `form`'s model and shows the window; `activate` False leaves the
  // focus where it is. The form is the library's: a view may feed the
  // user's input back into it while it is shown.
  virtual void Show(module::Form& form, bool activate) = 0;
  virtual void Hide() = 0;
  // The top-level window, for modality and for tests.
  virtual QWidget* Window() = 0;
};

// Makes the view for a form of the type it was registered for.
using FormViewFactory = module::WindowRegistry<FormView>::Factory;

class QtWindowBinding : public module::WindowBinding {
 public:
  // Converts twips with `screen`'s twips per pixel. The views of the
  // tooltip and of the hidden command form are registered already.
  explicit QtWindowBinding(platform::Screen& screen);
  ~QtWindowBinding() override;
  QtWindowBinding(const QtWindowBinding&) = delete;
  QtWindowBinding& operator=(const QtWindowBinding&) = delete;

  // The extension point for the command's further windows: forms whose
  // dynamic type is `FormType` are drawn by views from `factory` (a later
  // registration replaces an earlier one). A form of a type without a view
  // is not drawn, and shown modally it is hidden again at once, since
  // nobody could answer it.
  template <class FormType>
  void RegisterView(FormViewFactory factory) {
    views_.Register<FormType>(std::move(factory));
  }

  void FormShown(const module::Form& form, bool activate) override;
  void FormHidden(const module::Form& form) override;
  // Makes the form's window application-modal and runs a nested event loop
  // until the form is hidden or unloaded; returns at once when the form is
  // not shown.
  void RunModal(module::Form& form) override;

  // The view of `form`, none before it was first shown or made.
  FormView* ViewOf(const module::Form& form) const { return views_.Find(form); }
  // The view of `form`, made now (hidden) when it has none yet, as the
  // Win32 binding makes the hidden command form's window on which the
  // host's controls are sited. None for a form of a type without a view.
  FormView* EnsureView(module::Form& form) { return views_.Make(form); }
  // Whether the tooltip may be seen. While not (the pointer is away from
  // the drawing, or another window is in front), it is hidden and the
  // command's showings leave it hidden; once it may again, the command's
  // next showing shows it.
  void SetToolTipAllowed(bool allowed);
  bool ToolTipAllowed() const { return *tooltip_allowed_; }
  // How many forms run modally now (nested loops).
  std::size_t ModalDepth() const { return modal_.Depth(); }

 private:
  platform::Screen& screen_;
  module::WindowRegistry<FormView> views_;
  module::ModalStack modal_;
  std::shared_ptr<bool> tooltip_allowed_ = std::make_shared<bool>(true);
};

// The tooltip (frmToolTip) as a Qt window framed and standing among the
// others as the form's style says (a frameless tooltip window with a thin
// line around it that never takes the focus): named "frmToolTip", with the
// label "Label1", both in the form's and the label's colours, placed and
// sized as the model says; shown only while `allowed` holds.
class ToolTipView : public FormView {
 public:
  ToolTipView(platform::Screen& screen, const tooltip::frmToolTip& form,
              std::shared_ptr<const bool> allowed);
  ~ToolTipView() override;

  void Show(module::Form& form, bool activate) override;
  void Hide() override;
  QWidget* Window() override { return window_; }

 private:
  platform::Screen& screen_;
  const module::WindowStyle style_;
  std::shared_ptr<const bool> allowed_;
  QPointer<QFrame> window_;
  QLabel* label_ = nullptr;
};

// The window of a form whose style says it is never shown, the hidden
// command form (frmHyperlinks): named "frmHyperlinks", with the form's
// caption, a tool window that stays hidden whatever the form asks.
// Closing it from its window menu asks the form to unload, as closing any
// form does.
class HiddenFormView : public FormView {
 public:
  // `form` must outlive the view.
  explicit HiddenFormView(module::Form& form);
  ~HiddenFormView() override;

  void Show(module::Form& form, bool activate) override;
  void Hide() override {}
  QWidget* Window() override { return window_; }

 private:
  class HiddenWindow : public QWidget {
   public:
    explicit HiddenWindow(Qt::WindowFlags flags) : QWidget(nullptr, flags) {}
    std::function<void()> on_close;

   protected:
    void closeEvent(QCloseEvent* event) override;
  };

  module::Form& form_;
  QPointer<HiddenWindow> window_;
};

}  // namespace desktop
