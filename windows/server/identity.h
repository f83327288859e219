// SPDX-License-Identifier: Apache-2.0
#pragma once
// The names the command's COM server is known by. The class, interface and
// type library ids are those of windows/server/tsq_hyperlinks.idl, compiled by widl
// into windows/server/tsq_hyperlinks_h.h.
#include "windows/services/ole_header.h"
// After the OLE headers, which it needs.
#include "windows/server/tsq_hyperlinks_h.h"

namespace windows::server {

inline constexpr wchar_t kProgId[] = L"tsqHyperlinks412.CHyperlinks";
inline constexpr wchar_t kClassName[] = L"CHyperlinks";
inline constexpr WORD kTypeLibraryMajor = 1;
inline constexpr WORD kTypeLibraryMinor = 1;
inline constexpr LCID kTypeLibraryLocale = 0x409;

}  // namespace windows::server
