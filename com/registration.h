#pragma once
// Self-registration: what the host's add-in manager calls through
// KELRegisterServer and KELUnregisterServer.
#include "platform/win32/windows_header.h"

namespace com {

// Records, under HKEY_CLASSES_ROOT, the type library (RegisterTypeLib: its
// TypeLib key and the Interface keys of both interface ids), the class
// (CLSID\{...} with InprocServer32 = this DLL, ThreadingModel Apartment,
// ProgID, TypeLib, Version) and the ProgID tsqHyperlinks412.CHyperlinks.
// Registering again rewrites the same keys.
HRESULT RegisterServer();

// Removes all of it; what is already gone is no failure.
HRESULT UnregisterServer();

}  // namespace com
