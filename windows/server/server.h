// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the loaded DLL holds for the whole process: its module handle, the
// count of live objects and of server locks that DllCanUnloadNow reports,
// and for each single-threaded apartment the command's library with what
// it runs on, made on first use there.
#include <memory>
#include <string>

#include "windows/server/server_wiring.h"
#include "windows/services/com_ref.h"
#include "windows/services/ole_header.h"

namespace windows::server {

// The DLL's module handle, set when it is loaded.
HMODULE Module();
void SetModule(HMODULE module);
// The DLL's full path (GetModuleFileNameW).
std::wstring ModulePath();

// Counts IClassFactory::LockServer's locks.
void Lock(bool lock);
// True when no COM object of the DLL lives (platform::win32::LiveObjects:
// the command's objects, class factories, and the adapter's event sinks,
// sites and collections) and no lock is held.
bool Unused();

// The type information of the interface `iid` from the type library in
// this DLL's resources, loaded once; none when it cannot be read.
platform::win32::ComRef<ITypeInfo> TypeInfoOf(REFIID iid);

// The command's library of the calling thread's apartment with what it
// runs on, made on first use there (the host's user-interface thread).
// Another apartment has a library of its own: its module state, forms and
// windows are never the same. Throws std::exception when its services
// cannot be made.
ServerWiring& Wiring();

// The unload hook: releases the calling apartment's library and with it
// the module-wide COM references it holds (error reporter, application
// accessor, ...); once no apartment's library is left, the type library
// too. True when nothing is left, so the DLL may go. For DllCanUnloadNow,
// once Unused(): another apartment's library is only ever released on its
// own thread.
bool ReleaseServer();

}  // namespace windows::server
