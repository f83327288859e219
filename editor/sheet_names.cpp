// SPDX-License-Identifier: Apache-2.0
#include "editor/sheet_names.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "editor/is_background.h"
#include "host/error.h"
#include "module/failure.h"
#include "module/library.h"

namespace editor {

std::int16_t GetSheetNamesFromFile(module::Library& library, const std::string& path,
                                   std::vector<std::string>& names) {
  constexpr const char* kLabel = "MHyperlinks:GetSheetNamesFromFile()";
  module::ModuleState& state = library.State();
  std::shared_ptr<host::Document> document;
  // Whether this call opened the drawing: only then is it closed again. A
  // drawing that was open already is the user's, with its unsaved changes.
  bool opened_here = false;
  try {
    // Held here: a host may hand out a new object for each question, which
    // lives only as long as someone holds it.
    const std::shared_ptr<host::Documents> held_documents =
        host::Required(state.HostApplication).Documents();
    host::Documents& documents = host::Required(held_documents);
    const std::vector<std::shared_ptr<host::Document>> open_before = documents.Items();
    document = documents.Open(path, false);
    opened_here = std::none_of(open_before.begin(), open_before.end(),
                               [&](const auto& open) { return host::SameObject(open, document); });
  } catch (...) {
    // Nothing was opened: the caller cannot go on either.
    module::ReportFailure(library, kLabel, module::CurrentFailure());
    throw;
  }

  std::int16_t count = 0;
  const bool listed = module::ReportFailures(library, kLabel, [&] {
    for (const auto& sheet : host::Required(document).Sheets()) {
      if (IsBackground(library, sheet)) continue;
      if (count == std::numeric_limits<std::int16_t>::max()) {
        throw std::overflow_error("more sheets than a count holds");
      }
      names.resize(static_cast<std::size_t>(count) + 1);
      names[static_cast<std::size_t>(count)] = host::Required(sheet).Name();
      ++count;
    }
    if (opened_here) document->Close(false);
  });
  if (!listed) {
    count = 0;
    // Reported once above; a second failure while closing is not news.
    if (opened_here) module::IgnoreFailures([&] { host::Required(document).Close(false); });
  }
  return count;
}

}  // namespace editor
