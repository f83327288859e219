// SPDX-License-Identifier: Apache-2.0
#include "screenshot_support.h"

#include <filesystem>

#include "window_test_support.h"

namespace com_windows_testing {

// Takes a window's picture off the screen, tells whether it is more than one flat colour, and
// saves it as a PNG. Capture copies from the screen's device context, not the window's, so
// anything lying over the window is in the picture too; that is why it forces a repaint and
// dispatches the queued messages before copying. The image it returns is independent of the window
// and goes unchanged to HasContent and, through SaveScreenshot, to WritePng.
RgbImage Capture(HWND window) {
  ::RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  RECT place{};
  ::GetWindowRect(window, &place);
  RgbImage image;
  image.width = place.right - place.left;
  image.height = place.bottom - place.top;
  // A window without area gives an empty image, for which HasContent is false.
  if (image.width <= 0 || image.height <= 0) return {};

  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(format.bmiHeader);
  format.bmiHeader.biWidth = image.width;
  format.bmiHeader.biHeight = -image.height;  // rows from the top
  format.bmiHeader.biPlanes = 1;
  // At four bytes per pixel each row already ends on the 4-byte boundary a DIB needs, so pixel i
  // starts at byte i * 4 with no padding to skip.
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, image.width, image.height, screen, place.left, place.top, SRCCOPY);
  ::GdiFlush();
  // This memory belongs to the bitmap, so the pixels must be copied out before the bitmap is
  // deleted.
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height * 3);
  for (int i = 0; i < image.width * image.height; ++i) {
    // Blue, green, red, unused.
    image.pixels.push_back(pixels[i * 4 + 2]);
    image.pixels.push_back(pixels[i * 4 + 1]);
    image.pixels.push_back(pixels[i * 4]);
  }
  ::SelectObject(memory, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return image;
}

bool HasContent(const RgbImage& image) {
  // Compares each pixel from the second on with the first; an image of one pixel or none never
  // enters the loop.
  for (std::size_t i = 3; i + 2 < image.pixels.size(); i += 3) {
    if (image.pixels[i] != image.pixels[0] || image.pixels[i + 1] != image.pixels[1] ||
        image.pixels[i + 2] != image.pixels[2]) {
      return true;
    }
  }
  return false;
}

std::string SaveScreenshot(const RgbImage& image, const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::path(TSQ_BINARY_DIR).parent_path() / "screenshots" / "win32";
  // The error code keeps a failure here from throwing; a folder that is still missing then shows
  // up as a failed write and an empty path.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path path = folder / (name + ".png");
  return WritePng(image, path.string()) ? path.string() : std::string();
}

}  // namespace com_windows_testing
