// SPDX-License-Identifier: Apache-2.0
#pragma once
// <windows.h> for the Windows adapters, without the macros that rename the
// core's own members: MessageBox (platform::Dialogs), GetObject,
// DeleteFile. Every adapter includes this instead of <windows.h>.
#include <windows.h>

#undef MessageBox
#undef GetObject
#undef DeleteFile
