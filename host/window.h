// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "host/object.h"

namespace host {

// A drawing window of the host.
class Window : public Object {
 public:
  virtual double ZoomFactor() = 0;
  virtual void SetZoomFactor(double factor) = 0;
  // The window's own view command (the substitute host fits the drawing to
  // the window).
  virtual void WindowCommand() = 0;
};

}  // namespace host
