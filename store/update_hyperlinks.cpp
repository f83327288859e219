#include "store/update_hyperlinks.h"

#include "addin/failure.h"
#include "addin/library.h"
#include "host/error.h"

namespace store {

void UpdateHyperlinks(addin::Library& library) {
  auto& state = library.State();
  addin::ReportFailures(library, "MHyperlinks:UpdateHyperlinks()", [&] {
    // The prompt stands alone; session start replaces it right after.
    host::Required(state.HostApplication).SetStatusText(state.Texts.PromptUpdating);
  });
}

}  // namespace store
