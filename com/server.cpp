#include "com/server.h"

#include <atomic>
#include <utility>

#include "com/identity.h"
#include "com/server_wiring.h"
#include "platform/win32/module_folder.h"
#include "platform/win32/ref_counted.h"

namespace com {

namespace {

HMODULE module_handle = nullptr;
std::atomic<long> locks{0};

// Both are let go only by ReleaseServer, never by the static destructors
// that run when the process ends: by then the objects they reference may
// belong to modules already gone.
ServerWiring* server = nullptr;
ITypeLib* type_library = nullptr;

}  // namespace

HMODULE Module() { return module_handle; }
void SetModule(HMODULE module) { module_handle = module; }

std::wstring ModulePath() { return platform::win32::PathOfModule(module_handle); }

void Lock(bool lock) { lock ? ++locks : --locks; }
bool Unused() { return platform::win32::LiveObjects() == 0 && locks == 0; }

platform::win32::ComRef<ITypeInfo> TypeInfoOf(REFIID iid) {
  if (!type_library && FAILED(::LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &type_library))) {
    type_library = nullptr;
    return {};
  }
  platform::win32::ComRef<ITypeInfo> info;
  if (FAILED(type_library->GetTypeInfoOfGuid(iid, info.Put()))) return {};
  return info;
}

ServerWiring& Wiring() {
  if (!server) server = new ServerWiring(platform::win32::FolderOfModule(Module()));
  return *server;
}

void ReleaseServer() {
  delete std::exchange(server, nullptr);
  if (ITypeLib* library = std::exchange(type_library, nullptr)) library->Release();
}

}  // namespace com
