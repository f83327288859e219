// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's windows as Win32 windows: a window binding that makes a real
// window for each form from its model when the form is shown, hides it when
// the form is hidden, and runs a message loop of its own while a form is
// shown modally. The windows only render models and feed input back to the
// forms; what the windows do stays in the core.
//
// Every window carries its model's name (window_class.h: ModelNameOf), so a
// driver finds a form's window and its controls as the models name them
// (windows/views/driver.h).
#include <functional>
#include <memory>

#include "module/form.h"
#include "module/modal_stack.h"
#include "module/window_binding.h"
#include "module/window_registry.h"
#include "platform/screen.h"
#include "windows/views/form_window.h"
#include "windows/views/window_class.h"

namespace windows::views {

// Makes the window for a form of the type it was registered for.
using FormWindowFactory = module::WindowRegistry<FormWindow>::Factory;

class Win32WindowBinding : public module::WindowBinding {
 public:
  // Converts twips with `screen`'s twips per pixel. The windows of the
  // tooltip, the link editor and the hidden command form are registered
  // already. Made
  // and used on one thread: the one whose messages run the windows.
  explicit Win32WindowBinding(platform::Screen& screen);
  // Destroys the windows; a form running modally has its loop ended.
  ~Win32WindowBinding() override;
  Win32WindowBinding(const Win32WindowBinding&) = delete;
  Win32WindowBinding& operator=(const Win32WindowBinding&) = delete;

  // The extension point for further windows: forms whose dynamic type is
  // `FormType` get windows from `factory` (a later registration replaces an
  // earlier one). A form of a type without one is not drawn, and shown
  // modally it is hidden again at once, since nobody could answer it.
  template <class FormType>
  void RegisterWindow(FormWindowFactory factory) {
    windows_.Register<FormType>(std::move(factory));
  }

  void FormShown(const module::Form& form, bool activate) override;
  void FormHidden(const module::Form& form) override;
  // Disables the thread's other top-level windows (the owner among them)
  // and dispatches the thread's messages until the form is hidden or
  // unloaded; they are enabled again as the form hides. Returns at once
  // when the form is not shown. A WM_QUIT met on the way ends the loop and is posted again for
  // the loop outside.
  void RunModal(module::Form& form) override;

  // The window of `form`, made now (hidden) when it has none yet: the
  // hidden command form's window, on which the host's controls are sited.
  // None for a form of a type without a window.
  HWND EnsureWindow(module::Form& form);
  // Destroys the window of `form` (when it has one): for a form about to be
  // destroyed, whose window could otherwise feed input into it.
  void Forget(const module::Form& form);
  // The window of `form`, none before it was first shown or made.
  FormWindow* WindowOf(const module::Form& form) const { return windows_.Find(form); }
  // How many forms run modally now (nested loops).
  std::size_t ModalDepth() const { return modal_.Depth(); }

 private:
  platform::Screen& screen_;
  WindowClass window_class_;
  module::WindowRegistry<FormWindow> windows_;
  module::ModalStack modal_;
};

}  // namespace windows::views
