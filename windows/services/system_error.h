// SPDX-License-Identifier: Apache-2.0
#pragma once
// The text Windows gives for a system error code.
#include <string>

namespace platform::win32 {

// The system's message for `code` (a GetLastError() value) in UTF-8,
// without the trailing line break; "error N" when the system has none.
std::string SystemErrorText(unsigned long code);

}  // namespace platform::win32
