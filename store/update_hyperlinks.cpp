// SPDX-License-Identifier: Apache-2.0
#include "store/update_hyperlinks.h"

#include "host/error.h"
#include "links/names.h"
#include "module/failure.h"
#include "module/library.h"
#include "store/link_set.h"

namespace store {

void UpdateHyperlinks(module::Library& library) {
  auto& state = library.State();
  module::ReportFailures(library, "MHyperlinks:UpdateHyperlinks()", [&] {
    // The prompt stands alone; session start replaces it right after.
    host::Required(state.HostApplication).SetStatusText(state.Texts.PromptUpdating);
    for (const auto& object : host::Required(state.HostSheet).GraphicObjects()) {
      host::GraphicObject& graphic = host::Required(object);
      // Both questions are asked. Fetching the link set converts an older
      // one; objects with neither are left alone, so no empty sets appear.
      bool older = graphic.IsAttributeSetPresent(links::kOlderLinkSetName);
      bool old = graphic.IsAttributeSetPresent(links::kOldLinkSetName);
      if (older || old) {
        GetHyperlinksAttrSet(library, object);
      }
    }
  });
}

}  // namespace store
