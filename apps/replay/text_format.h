// SPDX-License-Identifier: Apache-2.0
#pragma once
// Small text helpers shared by the script echo and the transcript.
#include <string>

#include "services/display_path.h"

namespace replay {

// The shortest decimal form that reads back as the same double ("10",
// "2.5", "-0.125").
std::string FormatNumber(double value);

// A text in double quotes, with \" and \\ escaped, so a transcript line
// stays one line and a blank-carrying text stays one word; newline, carriage
// return and tab as \n \r \t, the other control characters as \xHH
// (NUL, ESC, DEL) or \u00HH (the C1 controls), and a byte outside UTF-8 as
// \xHH (links::Escaped), so none reaches a terminal or a file raw.
std::string Quoted(const std::string& text);

// A path as the transcript shows it: relative to `base` when it lies inside
// `base`, otherwise as given.
using platform::services::DisplayPath;

}  // namespace replay
