// SPDX-License-Identifier: Apache-2.0
#include "session/session.h"

#include <cstdint>

#include "editor/frm_edit_url.h"
#include "host/error.h"
#include "module/library.h"
#include "module/session_controls.h"
#include "resources/resource_strings.h"
#include "store/update_hyperlinks.h"

namespace session {

namespace {
constexpr std::int32_t kHoverInterval = 700;  // milliseconds between tooltip refreshes
}  // namespace

void PrepareStart(module::Library& library, module::SessionControls& controls) {
  module::ModuleState& state = library.State();
  controls.kvMouse1().PrepareMouse(false);
  // The object under the pointer belongs to the session that saw it (its
  // drawing may be closed or in another window now); the pointer's first
  // move names this session's.
  state.CurrentObject.reset();
  state.AppFlagSaved = false;
}

void Start(module::Library& library, module::SessionControls& controls) {
  module::ModuleState& state = library.State();
  auto& application = host::Required(state.HostApplication);
  state.SavedAppFlag = application.SuspendedFlag();
  state.AppFlagSaved = true;
  controls.SetResourceLibraryPath(resources::LoadResourceLibrary(library));
  controls.LoadResourceStrings();
  host::Required(state.HostApplication).SetSuspendedFlag(false);
  store::UpdateHyperlinks(library);
  host::Required(state.HostApplication)
      .SetStatusText(state.Texts.PromptIdle + state.Texts.PromptSuffix);
  state.LinksShown = false;
  controls.SetPopupShown(false);
  controls.tsqPopupMenu().SetResourceFile(controls.ResourceLibraryPath());
  controls.Timer1().SetEnabled(true);
  controls.Timer1().SetInterval(kHoverInterval);
}

void End(module::Library& library, module::SessionControls& controls) {
  module::ModuleState& state = library.State();
  if (state.EditURLForm && state.EditURLForm->Visible()) {
    state.EditURLForm->Hide();
  }
  controls.Hide();
  host::Required(state.HostApplication).SetStatusText("");
  // Only a flag this session read is written back.
  if (state.AppFlagSaved) {
    host::Required(state.HostApplication).SetSuspendedFlag(state.SavedAppFlag);
    state.AppFlagSaved = false;
  }
  state.AddedLinkNames.reset();
}

}  // namespace session
