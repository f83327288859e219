// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a command session does as it starts and as it ends, between the
// host's Initialize and Terminate of the command control: the host's
// suspended flag saved and cleared, then given back; the language
// resource library and the session's texts; the drawing's old links
// brought up to date; the prompt; the popup menu's resources; the hover
// timer. The session's hidden form routes the host's events here; it
// reaches the host's application and its events itself.
namespace module {
class Library;
class SessionControls;
}  // namespace module

namespace session {

// Before the start's failures are caught (the host hears of a failure
// here): the mouse is taken without a cursor of its own, and the object
// under the pointer and the saved flag of an earlier session are
// forgotten.
void PrepareStart(module::Library& library, module::SessionControls& controls);

// The start, once the host's application is reached: every step in turn,
// the first that fails ending it (the caller reports it).
void Start(module::Library& library, module::SessionControls& controls);

// The end, the hover timer stopped: the link editor and the form hidden,
// the prompt cleared, the suspended flag this session read given back, and
// the names of the links it added forgotten.
void End(module::Library& library, module::SessionControls& controls);

}  // namespace session
