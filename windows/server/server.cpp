// SPDX-License-Identifier: Apache-2.0
#include "windows/server/server.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

#include "windows/server/identity.h"
#include "windows/server/server_wiring.h"
#include "windows/services/module_folder.h"
#include "windows/services/ref_counted.h"

namespace windows::server {

namespace {

HMODULE module_handle = nullptr;
std::atomic<long> locks{0};

// The server is registered for single-threaded apartments: each apartment
// (each thread that entered one) gets a library of its own, with its own
// module state, forms and host references, made on its first object and
// used only on that thread. The guard covers the table and the type
// library, which every apartment shares; it is never held while a library
// is made or released, which runs the library's own code.
//
// The libraries and the type library are let go only by ReleaseServer,
// never by the static destructors that run when the process ends: by then
// the objects they reference may belong to modules already gone.
std::mutex guard;
std::map<DWORD, ServerWiring*> libraries;
ITypeLib* type_library = nullptr;

}  // namespace

HMODULE Module() { return module_handle; }
void SetModule(HMODULE module) { module_handle = module; }

std::wstring ModulePath() { return platform::win32::PathOfModule(module_handle); }

void Lock(bool lock) { lock ? ++locks : --locks; }
bool Unused() { return platform::win32::LiveObjects() == 0 && locks == 0; }

platform::win32::ComRef<ITypeInfo> TypeInfoOf(REFIID iid) {
  std::lock_guard<std::mutex> held(guard);
  if (!type_library && FAILED(::LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &type_library))) {
    type_library = nullptr;
    return {};
  }
  platform::win32::ComRef<ITypeInfo> info;
  if (FAILED(type_library->GetTypeInfoOfGuid(iid, info.Put()))) return {};
  return info;
}

ServerWiring& Wiring() {
  const DWORD apartment = ::GetCurrentThreadId();
  {
    std::lock_guard<std::mutex> held(guard);
    const auto found = libraries.find(apartment);
    if (found != libraries.end()) return *found->second;
  }
  // Only this thread makes its own library, so none can come meanwhile.
  auto* made = new ServerWiring(platform::win32::FolderOfModule(Module()));
  std::lock_guard<std::mutex> held(guard);
  libraries[apartment] = made;
  return *made;
}

bool ReleaseServer() {
  ServerWiring* own = nullptr;
  {
    std::lock_guard<std::mutex> held(guard);
    const auto found = libraries.find(::GetCurrentThreadId());
    if (found != libraries.end()) {
      own = found->second;
      libraries.erase(found);
    }
  }
  delete own;
  std::lock_guard<std::mutex> held(guard);
  if (!libraries.empty()) return false;
  if (ITypeLib* library = std::exchange(type_library, nullptr)) library->Release();
  return true;
}

}  // namespace windows::server
