// SPDX-License-Identifier: Apache-2.0
#include "highlight/highlight.h"

#include <memory>
#include <vector>

#include "host/error.h"
#include "links/names.h"
#include "module/failure.h"
#include "module/library.h"
#include "store/link_edits.h"
#include "store/link_set.h"

namespace highlight {

namespace {
// The layer query's arguments: what to ask for and how.
constexpr std::int32_t kLayerQueryWhat = 3;
constexpr std::int32_t kLayerQueryOptions = 16;
}  // namespace

void ShowLinks(module::Library& library) {
  auto& state = library.State();
  if (state.LinksShown) {
    // Switching off: failures here do not matter to the user.
    module::IgnoreFailures([&] { host::Required(state.LinkHighlighter).Clear(); });
    // Set outside the guarded calls, so the marks count as off even if clearing them failed, and
    // the next call switches them on.
    state.LinksShown = false;
    module::IgnoreFailures([&] { host::Required(state.HostApplication).Refresh(); });
    module::IgnoreFailures([&] {
      host::Required(state.HostApplication)
          .SetStatusText(state.Texts.PromptIdle + state.Texts.PromptSuffix);
    });
    return;
  }
  module::ReportFailures(library, "frmHyperlinks:ShowLinks()", [&] {
    ShowHyperlinks(library);
    host::Required(state.HostApplication)
        .SetStatusText(state.Texts.PromptLinksShown + state.Texts.PromptSuffix);
  });
}

void ShowHyperlinks(module::Library& library) {
  auto& state = library.State();
  module::ReportFailures(library, "MHyperlinks:ShowHyperlinks()", [&] {
    host::Required(state.LinkHighlighter).Clear();
    std::vector<std::shared_ptr<host::GraphicObject>> marked;
    for (const auto& object : host::Required(state.HostSheet).GraphicObjects()) {
      // Converts an older layout, or gives the object an empty link set.
      store::EnsureHyperlinksAttrSet(library, object);
      // Starts as true so that a failed question, other than an unsupported one, falls through to
      // the set lookup below.
      bool present = true;
      try {
        present = object->IsAttributeSetPresent(links::kLinkSetName);
      } catch (const host::Error& error) {
        // An object that does not support the question is skipped; any
        // other failure is left to the next question to report.
        if (error.Number() == host::kErrNotSupported) continue;
      }
      if (!present) continue;
      // An object can have a link set without links, so presence alone does not earn a mark.
      if (host::Required(object->AttributeSetInPlace(links::kLinkSetName)).Count() <= 0) continue;
      if (IsLayerDisplayed(library, object->Layer())) marked.push_back(object);
    }
    if (marked.empty()) return;
    host::Required(state.LinkHighlighter).Highlight(marked, 0, 0, 0, true);
    // Set only once the highlight call has returned; if that throws, the flag keeps its earlier
    // value.
    state.LinksShown = true;
    host::Required(state.HostApplication).Refresh();
  });
}

void RemoveLinkKeepingMarks(module::Library& library,
                            const std::shared_ptr<host::GraphicObject>& object,
                            const std::string& name) {
  // The removal comes first: if it fails, the existing marks are left alone.
  if (store::RemoveHyperlink(library, object, name) && library.State().LinksShown) {
    ShowHyperlinks(library);
  }
}

// Reports its own failures and then answers false, so ShowHyperlinks leaves that object unmarked
// and goes on with the next.
bool IsLayerDisplayed(module::Library& library, const std::string& layer) {
  bool displayed = false;
  module::ReportFailures(library, "MHyperlinks:IsLayerDisplayed()", [&] {
    auto table = host::Required(library.State().HostSheet).LayerTable(nullptr);
    host::LayerQueryResult result;
    host::Required(table).QueryLayer(layer, kLayerQueryWhat, result, kLayerQueryOptions);
    displayed = result.displayed;
  });
  return displayed;
}

}  // namespace highlight
