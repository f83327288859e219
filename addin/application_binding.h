// SPDX-License-Identifier: Apache-2.0
#pragma once
// Binding and releasing the host objects of a command session.

namespace module {
class Library;
}  // namespace module

namespace addin {

// Binds the application, its active document, sheet and window and a new
// highlighter. False after a reported failure; references already bound
// stay bound.
bool ApplicationInit(module::Library& library);

// Releases the session's host objects and marks and empties the session
// texts and the current link. Ignores every failure.
void ApplicationTerm(module::Library& library);

}  // namespace addin
