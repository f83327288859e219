// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/message.h"

#include "links/text.h"

namespace tsqlinks {

// The newline is added after the escaping, so it still ends the line.
void Say(std::ostream& err, std::string_view message) {
  err << "tsqlinks: " << links::Escaped(message) << '\n';
}

}  // namespace tsqlinks
