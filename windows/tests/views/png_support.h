// SPDX-License-Identifier: Apache-2.0
#pragma once
// A PNG file from 8-bit RGB pixels: the image in stored (uncompressed)
// deflate blocks, which every reader takes and which needs no compressor.
#include <cstdint>
#include <string>
#include <vector>

namespace com_windows_testing {

struct RgbImage {
  int width = 0;
  int height = 0;
  // Rows from the top, three bytes (red, green, blue) per pixel.
  std::vector<std::uint8_t> pixels;
};

// The bytes of `image` as a PNG file.
std::string PngBytes(const RgbImage& image);
// Writes `image` to `path`; false when the file cannot be written.
bool WritePng(const RgbImage& image, const std::string& path);

}  // namespace com_windows_testing
