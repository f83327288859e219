// SPDX-License-Identifier: Apache-2.0
#include "server_keys.h"

#include "windows/server/identity.h"

namespace tests::com {

namespace {

// Adds the key `path` below `root` as `shown`, and every key and value below
// it with the values' texts, to `into`; nothing when the key is not there.
void ListKey(HKEY root, const std::wstring& path, const std::wstring& shown, REGSAM view,
             std::set<std::wstring>& into) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return;
  into.insert(shown);
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD name_length = 256;
    BYTE data[1024];
    DWORD data_length = sizeof data;
    DWORD type = 0;
    if (::RegEnumValueW(key, i, name, &name_length, nullptr, &type, data, &data_length) !=
        ERROR_SUCCESS) {
      break;
    }
    std::wstring value = type == REG_SZ ? std::wstring(reinterpret_cast<wchar_t*>(data)) : L"?";
    into.insert(shown + L" [" + name + L"]=" + value);
  }
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD name_length = 256;
    if (::RegEnumKeyExW(key, i, name, &name_length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    ListKey(root, path + L"\\" + name, shown + L"\\" + name, view, into);
  }
  ::RegCloseKey(key);
}

}  // namespace

std::wstring GuidText(REFGUID guid) {
  wchar_t text[40] = {};
  ::StringFromGUID2(guid, text, 40);
  return text;
}

std::set<std::wstring> ServerKeys(HKEY classes, const std::wstring& classes_path, REGSAM view) {
  const std::wstring prefix = classes_path.empty() ? L"" : classes_path + L"\\";
  std::set<std::wstring> keys;
  for (const std::wstring& path :
       {L"CLSID\\" + GuidText(__uuidof(CHyperlinks)), std::wstring(::windows::server::kProgId),
        L"Interface\\" + GuidText(__uuidof(_CHyperlinks)),
        L"Interface\\" + GuidText(__uuidof(_CHyperlinks_v0)),
        L"TypeLib\\" + GuidText(LIBID_tsqHyperlinks412)}) {
    ListKey(classes, prefix + path, path, view, keys);
  }
  // A folder that is not there holds no keys, as an empty one: whether an
  // empty folder stands is the system's business (Wine's desktop makes the
  // user's CLSID folder, an uninstall removes it when empty).
  for (const wchar_t* folder : {L"CLSID", L"Interface", L"TypeLib"}) {
    HKEY key = nullptr;
    DWORD count = 0;
    if (::RegOpenKeyExW(classes, (prefix + folder).c_str(), 0, KEY_READ | view, &key) ==
        ERROR_SUCCESS) {
      ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr);
      ::RegCloseKey(key);
    }
    keys.insert(std::wstring(folder) + L" holds " + std::to_wstring(count) + L" keys");
  }
  return keys;
}

}  // namespace tests::com
