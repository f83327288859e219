// SPDX-License-Identifier: Apache-2.0
#include "resources/resource_strings.h"

#include "host/error.h"
#include "links/text.h"
#include "module/failure.h"
#include "module/library.h"

namespace resources {

// Brings the language library into the module state and copies the session's texts out of it.
// LoadResourceLibrary leaves its result in state.ResourceLibrary, and LoadSessionTexts reads from
// there, so the load has to come first. A failed load is reported once and does not stop the
// session: GetResourceString then turns the missing library into an empty text for each id.
std::string LoadResourceLibrary(module::Library& library) {
  auto locator = library.Components().CreateResourceLocator();
  auto& located = host::Required(locator);
  located.SetBasePath(library.Platform().ModuleFolder());
  located.SetPrefix(kResourcePrefix);
  std::string file_name = located.ResourceFileName();
  auto& state = library.State();
  // The result is stored before it is tested, so a failed load also replaces a library held from
  // earlier.
  state.ResourceLibrary = library.Platform().Resources().Load(file_name);
  if (!state.ResourceLibrary) {
    // No failure is pending here: the report carries number 0 and empty texts.
    module::ReportFailure(library,
                          "frmHyperlinks:kvCommand1_Initialize()--Failed to Load "
                          "tsqHyperLinks_<>.dll Resource Lib",
                          module::FailureInfo{});
  }
  return file_name;
}

// The text is assigned in the last step of the lambda, so an early return or a failure before that
// step leaves it empty.
std::string GetResourceString(module::Library& library,
                              const std::shared_ptr<platform::ResourceLibrary>& source,
                              std::int32_t id) {
  std::string text;
  module::ReportFailures(library, "MRegistry::GetResourceString()", [&] {
    if (!source) {
      return;
    }
    if (auto found = source->String(id)) {
      text = links::CutUtf8(*found, kMaxTextLength);
    }
  });
  return text;
}

void LoadSessionTexts(module::Library& library) {
  module::ModuleState& state = library.State();
  const auto& source = state.ResourceLibrary;
  module::SessionTexts& texts = state.Texts;
  struct Entry {
    std::int32_t id;
    std::string module::SessionTexts::*text;
  };
  // Each row ties an id to the member it fills, so a further text needs one more row. A missing id
  // empties its member; a text from an earlier load does not survive.
  static constexpr Entry kEntries[] = {
      {46009, &module::SessionTexts::PromptSuffix},
      {46010, &module::SessionTexts::PromptIdle},
      {46011, &module::SessionTexts::PromptLinksShown},
      {46012, &module::SessionTexts::PromptNoLink},
      {46013, &module::SessionTexts::PromptOnLink},
      {46014, &module::SessionTexts::PromptUpdating},
      {46018, &module::SessionTexts::RemoveButtonCaption},
      {46019, &module::SessionTexts::RemoveBoxTitle},
      {46020, &module::SessionTexts::RemoveListCaption},
      {46021, &module::SessionTexts::RemoveQuestion},
      {46026, &module::SessionTexts::BrowseTitle},
      {46030, &module::SessionTexts::Text46030},
  };
  for (const Entry& entry : kEntries) {
    texts.*entry.text = GetResourceString(library, source, entry.id);
  }
}

}  // namespace resources
