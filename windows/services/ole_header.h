// SPDX-License-Identifier: Apache-2.0
#pragma once
// The OLE and automation headers (VARIANT, BSTR, IDispatch, connection
// points, control sites) for the Windows adapters, with <windows.h> as
// windows_header.h includes it.
#include "windows/services/windows_header.h"

// After <windows.h>, which they need.
#include <ocidl.h>
#include <oleauto.h>
#include <olectl.h>
