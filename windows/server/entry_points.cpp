// SPDX-License-Identifier: Apache-2.0
// The DLL's exports (exports.def): the COM server's two standard entry
// points and the self-registration pair under the host family's names.
#include "windows/server/class_factory.h"
#include "windows/server/identity.h"
#include "windows/server/registration.h"
#include "windows/server/server.h"

// The thread notifications stay on: the C and C++ runtimes linked into the
// DLL clean up each thread's data through them.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) windows::server::SetModule(instance);
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID class_id, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (class_id != __uuidof(CHyperlinks)) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new (std::nothrow) windows::server::ClassFactory();
  if (!factory) return E_OUTOFMEMORY;
  const HRESULT result = factory->QueryInterface(iid, object);
  factory->Release();
  return result;
}

// True only when no object of the server lives, no lock is held and no
// apartment keeps a library; the calling apartment's library lets go of its
// references to other servers' objects first, so that nothing of this DLL
// runs after it is unloaded.
STDAPI DllCanUnloadNow() {
  if (!windows::server::Unused()) return S_FALSE;
  const bool released = windows::server::ReleaseServer();
  return released && windows::server::Unused() ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE KELRegisterServer() { return windows::server::RegisterServer(); }

extern "C" HRESULT STDAPICALLTYPE KELUnregisterServer() {
  return windows::server::UnregisterServer();
}
