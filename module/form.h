// SPDX-License-Identifier: Apache-2.0
#pragma once
// What every window of the command shares: it is loaded on first use, can
// be shown and hidden, and asks before it unloads. Geometry is in twips; a
// window binding converts it with the screen's twips per pixel.
#include <cstdint>
#include <string>
#include <vector>

#include "module/control.h"
#include "module/window_binding.h"
#include "module/window_style.h"

namespace module {

// Why a form is being unloaded.
enum class UnloadMode : std::int32_t {
  FormControlMenu = 0,  // the user closed the window from its window menu
  FormCode = 1,         // the command unloads it
  AppWindows = 2,       // the session of the desktop ends
  AppTaskManager = 3,   // the task manager closes the program
  FormMDIForm = 4,      // the parent window closes
  FormOwner = 5,        // the owner window closes
};

class Form {
 public:
  Form(std::string caption, FormGeometry geometry)
      : caption_(std::move(caption)), geometry_(geometry) {}
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  bool Loaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  // True while the form is hidden on its way to being unloaded, so that a
  // binding can tell a closed window from a hidden one.
  bool Unloading() const { return unloading_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  const FormGeometry& Geometry() const { return geometry_; }
  void SetGeometry(const FormGeometry& geometry) { geometry_ = geometry; }
  FontModel& Font() { return font_; }
  const FontModel& Font() const { return font_; }
  // The window's frame and its standing among the other windows.
  virtual WindowStyle Style() const { return {}; }

  // The form's controls in the order they were placed on it.
  const std::vector<Control*>& Controls() const { return controls_; }

  // The binding that renders this form (none: nothing is rendered).
  void SetBinding(WindowBinding* binding) { binding_ = binding; }

  // Loads the form if it is not loaded yet (running its Load handler).
  void EnsureLoaded() {
    if (!loaded_) {
      loaded_ = true;
      Form_Load();
    }
  }
  // Shows the form; `activate` False keeps the focus where it is. A form
  // shown with the focus becomes the active window: its Activate handler
  // runs before the binding renders it.
  void Show(bool activate = true) {
    EnsureLoaded();
    visible_ = true;
    if (activate) Form_Activate();
    if (binding_) binding_->FormShown(*this, activate);
  }
  // Shows the form modally: returns once it is hidden or unloaded. Without a
  // binding nobody can answer it, so it is hidden again at once.
  void ShowModal() {
    Show(true);
    if (binding_) {
      binding_->RunModal(*this);
    } else {
      Hide();
    }
  }
  void Hide() {
    bool was_visible = visible_;
    visible_ = false;
    if (was_visible && binding_) binding_->FormHidden(*this);
  }

  // Asks the form whether it may unload; unloads it unless it refused.
  // Returns whether the form is unloaded now.
  bool Unload(UnloadMode mode) {
    if (!loaded_) {
      return true;
    }
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (cancel) {
      return false;
    }
    unloading_ = true;
    Hide();
    unloading_ = false;
    loaded_ = false;
    Form_Unload();
    return true;
  }

 protected:
  // Places a control on the form; the form does not own it.
  void AddControl(Control& control) { controls_.push_back(&control); }

  virtual void Form_Load() {}
  // The form became the active window (each showing with the focus).
  virtual void Form_Activate() {}
  virtual void Form_QueryUnload(bool& /*cancel*/, UnloadMode /*mode*/) {}
  // Releases what Load created.
  virtual void Form_Unload() {}

 private:
  std::string caption_;
  FormGeometry geometry_;
  FontModel font_;
  std::vector<Control*> controls_;
  WindowBinding* binding_ = nullptr;
  bool loaded_ = false;
  bool visible_ = false;
  bool unloading_ = false;
};

}  // namespace module
