// SPDX-License-Identifier: Apache-2.0
#include "addin/application_binding.h"

#include "host/error.h"
#include "module/failure.h"
#include "module/library.h"

namespace addin {

using module::IgnoreFailures;
using module::ModuleState;
using module::ReportFailures;
using module::SessionTexts;

// Fills the shared module state with the host objects of a command session and empties it again.
// ApplicationInit walks from the command control to the application, and from there to document,
// sheet and window, so each step rests on an earlier one. It can stop part-way, and
// ApplicationTerm therefore has to cope with a state that is only partly filled.
bool ApplicationInit(module::Library& library) {
  ModuleState& state = library.State();
  return ReportFailures(library, "MHyperlinks:ApplicationInit()", [&] {
    auto& command = host::Required(state.CommandForm).kvCommand1();
    state.HostApplication = host::Required(command.Application()).kelApplication();
    auto& application = host::Required(state.HostApplication);
    state.HostDocument = application.ActiveDocument();
    state.HostSheet = host::Required(state.HostDocument).ActiveSheet();
    state.HostWindow = application.ActiveWindow();
    state.LinkHighlighter = library.Components().CreateHighlighter();
    auto& highlighter = host::Required(state.LinkHighlighter);
    // The highlighter may hand back the reference the session is to use.
    highlighter.Attach(state.HostApplication);
    // Reads the application from the state again, because Attach may have replaced the pointer and
    // the reference taken above could then dangle.
    highlighter.SetContext(host::Required(state.HostApplication).ContextHandle());
  });
}

void ApplicationTerm(module::Library& library) {
  ModuleState& state = library.State();
  // Has its own guard, so the releases below still run when clearing fails.
  IgnoreFailures([&] { host::Required(state.LinkHighlighter).Clear(); });
  state.LinkHighlighter.reset();
  state.HostSheet.reset();
  state.HostWindow.reset();
  state.HostDocument.reset();
  state.HostApplication.reset();
  state.Texts = SessionTexts{};
  state.CurrentLinkName.clear();
  state.CurrentLinkTarget.clear();
}

}  // namespace addin
