// SPDX-License-Identifier: Apache-2.0
#pragma once
// The models' colours and fonts as GDI objects.
#include <map>
#include <string>
#include <tuple>

#include "module/control.h"
#include "windows/services/windows_header.h"

namespace windows::views {

// A model colour: a system colour by its index (top bit set), else
// 0x00BBGGRR as it is.
COLORREF ColorOf(module::OleColor color);
// The brush of a model colour: the system's own brush for a system colour,
// else one kept for the library's life.
HBRUSH BrushOf(module::OleColor color);

// The fonts of a window's models, made once per face, size and character
// set and deleted with the cache.
class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font of `model` at the screen's vertical resolution: its face (the
  // system's dialog font when empty), its size in points and its character
  // set, so that a Japanese face is asked for with the Japanese one.
  HFONT For(const module::FontModel& model);

 private:
  std::map<std::tuple<std::string, double, std::int32_t>, HFONT> fonts_;
};

}  // namespace windows::views
