#pragma once
// What every window of the command shares: it is loaded on first use, can
// be shown and hidden, and asks before it unloads. Geometry is in twips; a
// window binding converts it with the screen's twips per pixel.
#include <cstdint>
#include <string>

namespace addin {

struct FontModel {
  std::string name;
  double size = 8.0;
  std::int32_t charset = 1;
};

struct FormGeometry {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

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
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  const FormGeometry& Geometry() const { return geometry_; }
  void SetGeometry(const FormGeometry& geometry) { geometry_ = geometry; }
  FontModel& Font() { return font_; }

  // Loads the form if it is not loaded yet (running its Load handler).
  void EnsureLoaded() {
    if (!loaded_) {
      loaded_ = true;
      Form_Load();
    }
  }
  void Show() {
    EnsureLoaded();
    visible_ = true;
  }
  void Hide() { visible_ = false; }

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
    visible_ = false;
    loaded_ = false;
    Form_Unload();
    return true;
  }

 protected:
  virtual void Form_Load() {}
  virtual void Form_QueryUnload(bool& /*cancel*/, UnloadMode /*mode*/) {}
  // Releases what Load created.
  virtual void Form_Unload() {}

 private:
  std::string caption_;
  FormGeometry geometry_;
  FontModel font_;
  bool loaded_ = false;
  bool visible_ = false;
};

}  // namespace addin
