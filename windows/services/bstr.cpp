// SPDX-License-Identifier: Apache-2.0
#include "windows/services/bstr.h"

#include <new>

#include "windows/services/wide_text.h"

namespace platform::win32 {

std::string FromBstr(BSTR text) {
  if (text == nullptr) return {};
  return Narrow(std::wstring_view(text, ::SysStringLen(text)));
}

BSTR NewBstr(std::string_view text) {
  const std::wstring wide = Widen(text);
  BSTR copy = ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (copy == nullptr) throw std::bad_alloc();
  return copy;
}

}  // namespace platform::win32
