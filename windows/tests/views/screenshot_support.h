// SPDX-License-Identifier: Apache-2.0
#pragma once
// Screenshots of the command's Win32 windows as the display shows them, for
// a person to look at: PNG files in the build's folder screenshots/win32/.
#include <string>

#include "png_support.h"
#include "windows/services/windows_header.h"

namespace com_windows_testing {

// What the screen shows of `window` (its frame included), once its pending
// painting is done.
RgbImage Capture(HWND window);
// Whether the image shows more than one colour.
bool HasContent(const RgbImage& image);
// Writes `image` as NAME.png into the screenshot folder; returns its path,
// empty when it cannot be written.
std::string SaveScreenshot(const RgbImage& image, const std::string& name);

}  // namespace com_windows_testing
