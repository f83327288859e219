// SPDX-License-Identifier: Apache-2.0
#include "windows/views/control_text.h"

#include "windows/views/text_offsets.h"

namespace windows::views {

// Reads a control's text and selection through window messages, turning the selection's UTF-16
// positions into UTF-8 bytes.
std::wstring WindowText(HWND window) {
  const LRESULT length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  // One unit more than the length, for the NUL that WM_GETTEXT writes; the resize below drops it
  // again.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

TextSelection SelectionOf(HWND edit, std::wstring_view text) {
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::size_t from = Utf8Offset(text, start);
  // With "üb" and the first character selected, units 0 to 1 become start 0 and length 2.
  return {from, Utf8Offset(text, end) - from};
}

}  // namespace windows::views
