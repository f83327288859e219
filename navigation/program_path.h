// SPDX-License-Identifier: Apache-2.0
#pragma once
// The program of an open command registered in the Windows registry (a
// file type's Shell\Open\Command): what the Windows file associations
// start for a web link, with the link as its one argument.
#include <cstddef>
#include <string>

namespace navigation {

// Registered commands longer than this give no program: the registry read
// that fetches them holds 255 bytes with the terminating zero.
inline constexpr std::size_t kMaxRegisteredCommand = 254;

// The program of the command line `command`, or "" for none:
// - longer than kMaxRegisteredCommand bytes: "";
// - when the lower-cased command contains ".exe" (a Windows command): the
//   lower-cased command up to and including the first ".exe", without one
//   leading double quote, so `"C:\Web\Browser.exe" -url "%1"` gives
//   `c:\web\browser.exe`;
// - otherwise (a POSIX command): its first word, or its first word in
//   double quotes without the quotes, after leading blanks and tabs, in its
//   own letter case, because POSIX file names are case-sensitive.
std::string ProgramFromCommand(const std::string& command);

}  // namespace navigation
