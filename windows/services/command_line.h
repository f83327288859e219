// SPDX-License-Identifier: Apache-2.0
#pragma once
// Windows passes a program one command line, which the program's C runtime
// splits into arguments. These build a line that it splits back into
// exactly the arguments meant.
#include <string>
#include <string_view>
#include <vector>

namespace platform::win32 {

// `argument` quoted so that the C runtime's splitting gives it back whole:
// in double quotes, a double quote as \", and the backslashes before a
// double quote (or before the closing one) doubled.
std::wstring QuotedArgument(std::wstring_view argument);

// The command line for `program` and `arguments`. The program is quoted
// without escapes, since the runtime reads the program name up to the next
// double quote; throws std::invalid_argument when it holds one.
std::wstring CommandLine(std::wstring_view program, const std::vector<std::wstring>& arguments);

}  // namespace platform::win32
