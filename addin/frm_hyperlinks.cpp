// SPDX-License-Identifier: Apache-2.0
#include "addin/frm_hyperlinks.h"

#include "addin/application_binding.h"
#include "host/error.h"
#include "interaction/click.h"
#include "interaction/hover.h"
#include "interaction/show_cursor.h"
#include "module/failure.h"
#include "module/library.h"
#include "resources/fonts.h"
#include "resources/resource_strings.h"
#include "session/session.h"
#include "tooltip/frm_tooltip.h"
#include "tooltip/tooltip_tick.h"

namespace addin {

using module::FormGeometry;
using module::ModuleState;
using module::ReportFailures;
using module::UnloadMode;

// Holds the command's host controls and hover timer and routes their events to the session,
// interaction and tooltip code. Loading the form creates the controls and unloading drops them, so
// the accessors load it on demand. A session starts in kvCommand1_Initialize, which prepares,
// binds the host objects and then starts, and it ends in kvCommand1_Terminate, which releases
// those objects last. The window menu, a closing window and ExitHyperlink do no clean-up
// themselves but set the command control done.
frmHyperlinks::frmHyperlinks(module::Library& library)
    : SessionControls("Tessaro", FormGeometry{1080, 1485, 2685, 1110}), library_(library) {}

frmHyperlinks::~frmHyperlinks() = default;

host::CommandControl& frmHyperlinks::kvCommand1() {
  EnsureLoaded();
  return host::Required(kvCommand1_);
}

host::MouseControl& frmHyperlinks::kvMouse1() {
  EnsureLoaded();
  return host::Required(kvMouse1_);
}

host::PopupMenuControl& frmHyperlinks::tsqPopupMenu() {
  EnsureLoaded();
  return host::Required(tsqPopupMenu_);
}

platform::Timer& frmHyperlinks::Timer1() {
  EnsureLoaded();
  // Turns a timer that loading did not provide into the host's object-not-set error instead of
  // dereferencing an empty pointer.
  if (!Timer1_) {
    throw host::Error(host::kErrObjectNotSet, host::kCommandSource,
                      "The hover timer is not loaded");
  }
  return *Timer1_;
}

void frmHyperlinks::CreateControls() {
  host::Components& components = library_.Components();
  kvCommand1_ = components.CreateCommandControl();
  kvMouse1_ = components.CreateMouseControl();
  tsqPopupMenu_ = components.CreatePopupMenuControl();
  // The connections are kept as members so that Form_Unload can drop them before the controls they
  // belong to.
  command_events_ = host::Required(kvCommand1_).Connect(*this);
  mouse_events_ = host::Required(kvMouse1_).Connect(*this);
  // Interval 0 until a session starts it.
  Timer1_ = library_.Platform().Timers().CreateTimer([this] { Timer1_Timer(); });
}

void frmHyperlinks::Form_Load() {
  // Runs outside ReportFailures, so a failure to create the controls reaches whoever loaded the
  // form, while a font failure is reported here.
  CreateControls();
  ReportFailures(library_, "frmHyperlinks:Form_Load()",
                 [&] { resources::SetInternationalizeFont(library_, *this); });
}

void frmHyperlinks::Form_QueryUnload(bool& cancel, UnloadMode mode) {
  ReportFailures(library_, "frmHyperlinks:Form_QueryUnload()", [&] {
    // Closing the hidden window from its window menu ends the command but
    // keeps the form, whose controls the host still drives.
    if (mode == UnloadMode::FormControlMenu) {
      Hide();
      kvCommand1().SetDone(true);
      // Refuses this mode only. With FormCode, which the CHyperlinks destructor passes, cancel
      // stays as it came and the unload is not held up.
      cancel = true;
    }
  });
}

void frmHyperlinks::Form_Unload() {
  // The timer and the connections go before the controls, because their callbacks point at this
  // form and would reach into controls already released.
  Timer1_.reset();
  m_ApplicationEvents.reset();
  mouse_events_.reset();
  command_events_.reset();
  tsqPopupMenu_.reset();
  kvMouse1_.reset();
  kvCommand1_.reset();
}

void frmHyperlinks::kvCommand1_Initialize() {
  // Runs before failures are caught: the host hears of a failure here.
  session::PrepareStart(library_, *this);
  ReportFailures(library_, "frmHyperlinks:kvCommand1_Initialize()", [&] {
    if (!ApplicationInit(library_)) {
      // Without its host objects the session cannot start, so the command is told to finish.
      // ApplicationInit has already reported the failure.
      kvCommand1().SetDone(true);
      return;
    }
    session::Start(library_, *this);
    ModuleState& state = library_.State();
    // Connected last, so a closing window is not answered here until the session has started.
    m_ApplicationEvents =
        host::Required(host::Required(state.HostApplication).EventObject()).Connect(*this);
  });
}

void frmHyperlinks::kvCommand1_Terminate() {
  // The hover timer stops with the session: a tick after it would show the
  // tooltip of an object of an ended session, or of a closed drawing.
  if (Timer1_) {
    // Uses the member and not Timer1(), which would load an unloaded form just to stop its timer.
    Timer1_->SetEnabled(false);
  }
  ReportFailures(library_, "frmHyperlinks:kvCommand1_Terminate()", [&] {
    session::End(library_, *this);
    m_ApplicationEvents.reset();
    // Comes last, since it clears the host references and texts in the state that ending the
    // session may still read.
    ApplicationTerm(library_);
  });
}

void frmHyperlinks::kvcommand1_Activate() {
  ReportFailures(library_, "frmHyperlinks:kvcommand1_Activate()", [&] {
    interaction::ShowCursor(library_, m_ResourceLibraryPath, interaction::kOrdinaryCursor);
  });
}

void frmHyperlinks::kvMouse1_MouseMove(const host::MouseEventArgs& args) {
  // The last position lives in the form because each move arrives as a separate call.
  interaction::HandlePointerMove(library_, *this, args, m_LastX, m_LastY);
}

void frmHyperlinks::kvMouse1_MouseClick(const host::MouseEventArgs& args) {
  interaction::HandleClick(library_, *this, args);
}

void frmHyperlinks::Timer1_Timer() {
  // A failing tick is reported here and does not escape into the timer that called it.
  ReportFailures(library_, "frmHyperlinks:Timer1_Timer()",
                 [&] { tooltip::ShowCurrentObjectsDefaultLink(library_); });
}

module::WindowStyle frmHyperlinks::Style() const {
  module::WindowStyle style;
  style.fixed_dialog_border = false;
  style.show_in_taskbar = false;
  style.starts_centred = false;
  style.never_shown = true;
  return style;
}

void frmHyperlinks::ExitHyperlink() {
  // Ends nothing by itself: the clean-up runs in kvCommand1_Terminate when the control raises its
  // event.
  ReportFailures(library_, "frmHyperlinks:ExitHyperlink()", [&] { kvCommand1().SetDone(true); });
}

void frmHyperlinks::m_ApplicationEvents_BeforeWindowClose(
    const std::shared_ptr<host::Window>& /*window*/, bool& /*cancel*/) {
  // The window is not looked at, so whichever window is reported as closing ends the command, and
  // cancel is left as it came.
  ReportFailures(library_, "frmHyperlinks:m_ApplicationEvents_BeforeWindowClose()",
                 [&] { kvCommand1().SetDone(true); });
}

void frmHyperlinks::LoadResourceStrings() {
  ReportFailures(library_, "frmHyperlinks:LoadResourceStrings()",
                 [&] { resources::LoadSessionTexts(library_); });
}

}  // namespace addin
