// SPDX-License-Identifier: Apache-2.0
#pragma once
// How wide the terminal the standard output goes to is.
#include <cstddef>
#include <optional>

namespace platform::services {

// The columns of the terminal standard output is written to; none when it
// goes to no terminal (a file, a pipe). A terminal that does not say its
// width gives $COLUMNS, else 80.
std::optional<std::size_t> StandardOutputWidth();

}  // namespace platform::services
