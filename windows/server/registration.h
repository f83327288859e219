// SPDX-License-Identifier: Apache-2.0
#pragma once
// Self-registration: what the host's add-in manager calls through
// KELRegisterServer and KELUnregisterServer.
#include "windows/services/windows_header.h"

namespace windows::server {

// Records, under HKEY_CLASSES_ROOT, the type library (RegisterTypeLib: its
// TypeLib key and the Interface keys of both interface ids), the class
// (CLSID\{...} with InprocServer32 = this DLL, ThreadingModel Apartment,
// ProgID, TypeLib, Version) and the ProgID tsqHyperlinks412.CHyperlinks.
// Registering again rewrites the same keys. A failure takes back what the
// call wrote before it and gives the first error.
HRESULT RegisterServer();

// Removes all of it; what is already gone is no failure. A copy of the
// other bitness registered beside this one keeps what is its own and what
// both share: its class and Interface keys, the ProgID and the library's
// key with its path.
HRESULT UnregisterServer();

}  // namespace windows::server
