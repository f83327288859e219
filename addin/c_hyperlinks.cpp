// SPDX-License-Identifier: Apache-2.0
#include "addin/c_hyperlinks.h"

#include "addin/frm_hyperlinks.h"
#include "host/error.h"
#include "module/failure.h"
#include "module/library.h"
#include "module/module_state.h"
#include "resources/registry.h"
#include "tooltip/frm_tooltip.h"

namespace addin {

using module::ModuleState;
using module::ReportFailures;
using module::UnloadMode;

// Ties one command object to the module state it shares with the forms. Construction stores the
// command form there, Command_Initialize hands that form's control the host's command and starts
// listening to application events, and destruction disconnects and unloads. Command_Initialize
// therefore needs a successful construction before it. When the session's document closes, the
// command control is set done.
CHyperlinks::CHyperlinks(module::Library& library) : library_(library) {
  ReportFailures(library_, "CHyperlinks::Class_Initialize()", [&] {
    // The form loads on its first use, in Command_Initialize.
    library_.State().CommandForm = std::make_shared<frmHyperlinks>(library_);
    library_.State().CommandForm->SetBinding(library_.Windows());
  });
}

CHyperlinks::~CHyperlinks() {
  ModuleState& state = library_.State();
  ReportFailures(library_, "CHyperlinks::Class_Terminate()", [&] {
    state.ResourceLibrary.reset();
    // Disconnects before the forms are unloaded, so that a document event cannot reach this object
    // while its form goes away.
    m_objKelAppEvents.reset();
    host::Required(state.ToolTipForm).Unload(UnloadMode::FormCode);
    host::Required(state.CommandForm).Unload(UnloadMode::FormCode);
  });
}

void CHyperlinks::Command_Initialize(const std::shared_ptr<host::Command>& basic_cmd) {
  ModuleState& state = library_.State();
  ReportFailures(library_, "CHyperlinks::Command_Initialize()", [&] {
    host::CommandControl& command = host::Required(state.CommandForm).kvCommand1();
    command.SetCommand(basic_cmd);
    state.ToolTipForm = std::make_shared<tooltip::frmToolTip>(library_);
    state.ToolTipForm->SetBinding(library_.Windows());
    auto application = host::Required(command.Application()).kelApplication();
    // The connection is kept as a member because resetting it is how this object stops listening.
    m_objKelAppEvents = host::Required(host::Required(application).EventObject()).Connect(*this);
  });
}

std::string CHyperlinks::HelpFileName() {
  std::string help_file;
  ReportFailures(library_, "CHyperlinks:HelpFileName", [&] {
    auto application = host::Required(library_.ApplicationAccessor()).Application();
    // Leaves only the lambda, so the empty text is returned and no failure is reported.
    if (!application) return;
    help_file = resources::GetHelpFileNameFromRegistry(library_, application->RegistryName());
  });
  return help_file;
}

void CHyperlinks::BeforeDocumentClose(const std::shared_ptr<host::Document>& document,
                                      bool& /*to_be_saved*/, bool& /*cancel*/) {
  ModuleState& state = library_.State();
  // Only the drawing the session works on ends it.
  if (!host::SameObject(document, state.HostDocument)) {
    return;
  }
  ReportFailures(library_, "CHyperlinks::BeforeDocumentClose()", [&] {
    // Stops listening before the command is told to finish, so later document closings no longer
    // reach this handler.
    m_objKelAppEvents.reset();
    host::Required(state.CommandForm).kvCommand1().SetDone(true);
  });
}

}  // namespace addin
