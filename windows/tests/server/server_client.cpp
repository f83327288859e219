// SPDX-License-Identifier: Apache-2.0
// server_client.exe: what the tests of registration, of both bitnesses side
// by side and of the installed package ask of the command's COM server from
// a process of one bitness:
//   server_client register|unregister DLL
//                        loads DLL and calls KELRegisterServer or
//                        KELUnregisterServer
//   server_client create creates tsqHyperlinks412.CHyperlinks by its ProgID
//                        and loads its type library by id; prints the path
//                        of the DLL that serves it
//   server_client keys   prints the server's keys under the machine's and
//                        the user's classes, in both registry views
// Exit status 0 when all asked for succeeded, 1 with the reason otherwise.
#include <cstdio>
#include <string>

#include "loaded_server.h"
#include "server_keys.h"
#include "windows/server/identity.h"
#include "windows/services/module_folder.h"
#include "windows/services/ole_header.h"
#include "windows/services/wide_text.h"

namespace {

using platform::win32::Narrow;

int Fail(const char* what, HRESULT result) {
  std::printf("%s failed: 0x%08lX\n", what, static_cast<unsigned long>(result));
  return 1;
}

int Registration(const char* entry, const std::wstring& dll) {
  tests::com::LoadedServer server(dll);
  if (!server.Loaded()) return Fail("loading the DLL", HRESULT_FROM_WIN32(::GetLastError()));
  const HRESULT result = server.Call(entry);
  if (FAILED(result)) return Fail(entry, result);
  std::printf("%s: done\n", entry);
  return 0;
}

int Create() {
  if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return Fail("COM", E_FAIL);
  int status = 0;
  CLSID class_id{};
  HRESULT result = ::CLSIDFromProgID(windows::server::kProgId, &class_id);
  IDispatch* object = nullptr;
  if (SUCCEEDED(result)) {
    result = ::CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&object));
  }
  if (FAILED(result)) {
    status = Fail("creating by ProgID", result);
  } else {
    std::printf(
        "created by %s\n",
        Narrow(platform::win32::PathOfModule(::GetModuleHandleW(L"tsqHyperlinks412.dll"))).c_str());
    object->Release();
  }
  ITypeLib* library = nullptr;
  result = ::LoadRegTypeLib(LIBID_tsqHyperlinks412, windows::server::kTypeLibraryMajor,
                            windows::server::kTypeLibraryMinor, windows::server::kTypeLibraryLocale,
                            &library);
  if (FAILED(result)) {
    status = Fail("loading the type library by id", result);
  } else {
    std::printf("type library loaded by id\n");
    library->Release();
  }
  ::CoFreeUnusedLibrariesEx(0, 0);
  ::CoUninitialize();
  return status;
}

int Keys() {
  const struct {
    const char* name;
    HKEY hive;
  } hives[] = {{"HKLM", HKEY_LOCAL_MACHINE}, {"HKCU", HKEY_CURRENT_USER}};
  const struct {
    const char* name;
    REGSAM view;
  } views[] = {{"64", KEY_WOW64_64KEY}, {"32", KEY_WOW64_32KEY}};
  for (const auto& hive : hives) {
    for (const auto& view : views) {
      for (const std::wstring& key :
           tests::com::ServerKeys(hive.hive, L"Software\\Classes", view.view)) {
        std::printf("%s %s-bit: %s\n", hive.name, view.name, Narrow(key).c_str());
      }
    }
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if ((command == L"register" || command == L"unregister") && argc == 3) {
    return Registration(command == L"register" ? "KELRegisterServer" : "KELUnregisterServer",
                        argv[2]);
  }
  if (command == L"create" && argc == 2) return Create();
  if (command == L"keys" && argc == 2) return Keys();
  std::fprintf(stderr, "usage: server_client register|unregister DLL | create | keys\n");
  return 2;
}
