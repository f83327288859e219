// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a Win32 control's text holds, in the models' terms: its text, and a
// text field's selection counted in UTF-8 bytes as the models count it.
#include <cstddef>
#include <string>
#include <string_view>

#include "windows/services/windows_header.h"

namespace windows::views {

// The window's text (WM_GETTEXT).
std::wstring WindowText(HWND window);

struct TextSelection {
  std::size_t start = 0;   // bytes of UTF-8
  std::size_t length = 0;  // bytes of UTF-8
};
// The selection of the text field `edit` (EM_GETSEL), in its text `text`.
TextSelection SelectionOf(HWND edit, std::wstring_view text);

}  // namespace windows::views
