// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "host/graphic_object.h"

namespace host {

inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;

// The arguments of MouseMove and MouseClick, in the control's order. The
// command reads only button, x, y and object.
struct MouseEventArgs {
  std::int16_t button = 0;
  std::int16_t shift = 0;
  double x = 0.0;
  double y = 0.0;
  std::int64_t stamp = 0;
  std::shared_ptr<Object> view;
  std::int32_t flags = 0;
  // The graphic object under the pointer, or none over empty space.
  std::shared_ptr<GraphicObject> object;
};

class MouseControlEvents {
 public:
  virtual ~MouseControlEvents() = default;
  virtual void MouseMove(const MouseEventArgs& args) = 0;
  virtual void MouseClick(const MouseEventArgs& args) = 0;
};

// The host's mouse control (kvMouse).
class MouseControl : public Object {
 public:
  virtual void PrepareMouse(bool prepare) = 0;
  // The pointer takes the cursor `cursor_id` from the resource file.
  virtual void SetMouseCursor(const std::string& resource_file, std::int32_t cursor_id) = 0;
  virtual ConnectionPtr Connect(MouseControlEvents& events) = 0;
};

}  // namespace host
