// SPDX-License-Identifier: Apache-2.0
#pragma once
// How tsqlinks says something on stderr.
#include <ostream>
#include <string_view>

namespace tsqlinks {

// Writes "tsqlinks: " and `message` as one line, every control character
// in it escaped (links::Escaped): messages quote file names, link texts
// and the arguments given, none of which may act on the terminal.
void Say(std::ostream& err, std::string_view message);

}  // namespace tsqlinks
