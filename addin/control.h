#pragma once
// The controls of the command's windows as plain models: what a window
// binding draws and what the event handlers change.
#include <cstdint>
#include <optional>
#include <string>

namespace addin {

struct FontModel {
  std::string name;
  double size = 8.0;
  std::int32_t charset = 1;
};

// Position and size in twips.
struct FormGeometry {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class Control {
 public:
  // `has_font` False for controls that show no text (timers, the host's
  // controls, common dialogs).
  Control(std::string name, bool has_font) : name_(std::move(name)) {
    if (has_font) font_.emplace();
  }
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  // The control's font, or none when it has none.
  FontModel* Font() { return font_ ? &*font_ : nullptr; }
  const FontModel* Font() const { return font_ ? &*font_ : nullptr; }

  FormGeometry geometry;
  bool visible = true;
  bool enabled = true;

 private:
  std::string name_;
  std::optional<FontModel> font_;
};

// A label: a caption, and when it sizes itself to it the window binding's
// measurement gives its width and height.
class Label : public Control {
 public:
  explicit Label(std::string name) : Control(std::move(name), true) {}
  std::string caption;
  bool auto_size = false;
};

}  // namespace addin
