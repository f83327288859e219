#pragma once
// The names the command's COM server is known by. The class, interface and
// type library ids are those of com/tsq_hyperlinks.idl, compiled by widl
// into com/tsq_hyperlinks_h.h.
#include "platform/win32/ole_header.h"
// After the OLE headers, which it needs.
#include "com/tsq_hyperlinks_h.h"

namespace com {

inline constexpr wchar_t kProgId[] = L"tsqHyperlinks412.CHyperlinks";
inline constexpr wchar_t kClassName[] = L"CHyperlinks";
inline constexpr WORD kTypeLibraryMajor = 1;
inline constexpr WORD kTypeLibraryMinor = 1;
inline constexpr LCID kTypeLibraryLocale = 0x409;

}  // namespace com
