// SPDX-License-Identifier: Apache-2.0
#pragma once
// The work of list, check, links-to, graph and relink on one drawing, in
// whichever process does it: the drawing opened in the reader's own
// substitute host, its links read (and checked, or matched against a
// destination) or relinked, and closed again, so that a reader holds no
// more than one drawing (and, for a check, the drawings it links to) at a
// time.
#include <memory>
#include <optional>
#include <string>

#include "apps/tsqlinks/drawing_files.h"
#include "apps/tsqlinks/drawing_result.h"
#include "apps/tsqlinks/options.h"
#include "apps/tsqlinks/output.h"
#include "report/links_here.h"

namespace tsqlinks {

class DrawingReader {
 public:
  // `files` names the hard links a relinked drawing has. Rows and
  // changes are formatted with `format`, or, without one, rows are handed
  // on as they are. The reader keeps references to its arguments.
  DrawingReader(const Options& options, const std::optional<report::LinkDestination>& destination,
                const DrawingFiles& files, const RecordFormat* format);
  ~DrawingReader();
  DrawingReader(const DrawingReader&) = delete;
  DrawingReader& operator=(const DrawingReader&) = delete;

  DrawingResult Read(const std::string& drawing);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// What a failure says to the user: a host error's description, else its text.
std::string MessageOf(const std::exception& failure);

}  // namespace tsqlinks
