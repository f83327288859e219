// SPDX-License-Identifier: Apache-2.0
// Registration as the add-in manager meets it: the type library under this
// build's own kind, loadable by its id; and a registration that fails
// halfway leaves the registry as it found it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "loaded_server.h"
#include "server_keys.h"
#include "windows/server/identity.h"
#include "windows/services/module_folder.h"
#include "windows/services/ole_header.h"
#include "windows/services/wide_text.h"

namespace {

using tests::com::GuidText;
using tests::com::LoadedServer;
using tests::com::ServerKeys;

constexpr bool k64Bit = sizeof(void*) == 8;

std::wstring TypeLibraryPathKey(const wchar_t* kind) {
  return L"TypeLib\\" + GuidText(LIBID_tsqHyperlinks412) + L"\\1.1\\409\\" + kind;
}

std::wstring TextValue(const std::wstring& path) {
  wchar_t data[1024] = {};
  DWORD size = sizeof data;
  if (::RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS) {
    return L"(missing)";
  }
  return data;
}

HRESULT LoadRegisteredLibrary() {
  ITypeLib* library = nullptr;
  const HRESULT result = ::LoadRegTypeLib(LIBID_tsqHyperlinks412, 1, 1, 0x409, &library);
  if (library) library->Release();
  return result;
}

TEST(ComRegistration, TheTypeLibraryIsRegisteredForThisBitnessAndLoadsByItsId) {
  LoadedServer server;
  ASSERT_TRUE(server.Loaded());
  ASSERT_EQ(server.Call("KELRegisterServer"), S_OK);
  const std::wstring dll =
      platform::win32::PathOfModule(::GetModuleHandleW(tests::com::kDll.c_str()));
  EXPECT_EQ(TextValue(TypeLibraryPathKey(k64Bit ? L"win64" : L"win32")), dll);
  EXPECT_EQ(TextValue(TypeLibraryPathKey(k64Bit ? L"win32" : L"win64")), L"(missing)");
  EXPECT_EQ(LoadRegisteredLibrary(), S_OK);

  ASSERT_EQ(server.Call("KELUnregisterServer"), S_OK);
  EXPECT_EQ(TextValue(TypeLibraryPathKey(k64Bit ? L"win64" : L"win32")), L"(missing)");
  EXPECT_NE(LoadRegisteredLibrary(), S_OK);
}

// A key that registration must create a key below is there already as a
// volatile key, below which no lasting key can be made: registration fails
// at that point, after it wrote the type library and some of its values.
TEST(ComRegistration, ARegistrationThatFailsHalfwayTakesBackWhatItWrote) {
  const struct {
    const char* where;
    std::wstring blocked_key;
  } cases[] = {
      {"the type library's key", L"TypeLib\\" + GuidText(LIBID_tsqHyperlinks412)},
      {"the class key, after the type library", L"CLSID\\" + GuidText(__uuidof(CHyperlinks))},
      {"the ProgID, the last key", std::wstring(windows::server::kProgId)},
  };
  LoadedServer server;
  ASSERT_TRUE(server.Loaded());
  const std::set<std::wstring> before = ServerKeys();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, c.blocked_key.c_str(), 0, nullptr,
                                REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
    const std::set<std::wstring> blocked = ServerKeys();

    EXPECT_TRUE(FAILED(server.Call("KELRegisterServer")));
    EXPECT_EQ(ServerKeys(), blocked);
    EXPECT_NE(LoadRegisteredLibrary(), S_OK);

    EXPECT_EQ(::RegDeleteKeyW(HKEY_CLASSES_ROOT, c.blocked_key.c_str()), ERROR_SUCCESS);
    EXPECT_EQ(ServerKeys(), before);
  }
}

}  // namespace
