// SPDX-License-Identifier: Apache-2.0
#pragma once
// The common dialogs' declarations (the open-file dialog), after the
// <windows.h> they need, in one place so that include order cannot break
// them.
#include "windows/services/windows_header.h"
// (after windows_header.h)
#include <commdlg.h>
