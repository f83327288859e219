// SPDX-License-Identifier: Apache-2.0
#include "windows/services/win32_locale.h"

#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace platform::win32 {

// Asks GDI and the locale API for the user's defaults and hands the answers back as narrow strings
// or a number; no method keeps state between calls.
std::string Win32Locale::DefaultInterfaceFontFace() {
  HDC context = ::CreateCompatibleDC(nullptr);
  if (!context) return {};
  HGDIOBJ previous = ::SelectObject(context, ::GetStockObject(DEFAULT_GUI_FONT));
  wchar_t face[LF_FACESIZE] = {};
  const int length = ::GetTextFaceW(context, LF_FACESIZE, face);
  ::SelectObject(context, previous);
  ::DeleteDC(context);
  // The count includes the terminating NUL.
  return length > 1 ? Narrow(std::wstring_view(face, static_cast<std::size_t>(length - 1))) : "";
}

std::int32_t Win32Locale::UserLocaleId() {
  return static_cast<std::int32_t>(::GetUserDefaultLCID());
}

std::string Win32Locale::UserLanguage() {
  wchar_t code[16] = {};
  // The count includes the terminating NUL: "de" returns 3 and two characters are kept, while 0
  // (failure) or 1 (empty text) falls back to "en".
  const int length = ::GetLocaleInfoW(::GetUserDefaultLCID(), LOCALE_SISO639LANGNAME, code, 16);
  if (length <= 1) return "en";
  return Narrow(std::wstring_view(code, static_cast<std::size_t>(length - 1)));
}

}  // namespace platform::win32
