// SPDX-License-Identifier: Apache-2.0
#include "windows/server/registration.h"

#include <string>

#include "windows/server/identity.h"
#include "windows/server/registry_changes.h"
#include "windows/server/server.h"
#include "windows/services/com_ref.h"

namespace windows::server {

namespace {

// This build's kind of type library and the other bitness's. On 64-bit
// Windows the CLSID and Interface keys of HKEY_CLASSES_ROOT have a view per
// bitness, while the ProgID and TypeLib keys are one for both; a 32-bit
// and a 64-bit copy of the server registered side by side share those, and
// the library's key holds a path per kind ("win32", "win64").
constexpr bool k64Bit = sizeof(void*) == 8;
constexpr SYSKIND kOwnKind = k64Bit ? SYS_WIN64 : SYS_WIN32;
constexpr const wchar_t* kOwnKindKey = k64Bit ? L"win64" : L"win32";
constexpr const wchar_t* kOtherKindKey = k64Bit ? L"win32" : L"win64";
// The registry view of the other bitness (ignored by 32-bit Windows, where
// it is the same view).
constexpr REGSAM kOtherView = k64Bit ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;

std::wstring GuidText(REFGUID guid) {
  wchar_t text[40] = {};
  ::StringFromGUID2(guid, text, 40);
  return text;
}

bool KeyExists(const std::wstring& key_path, REGSAM view = 0) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key_path.c_str(), 0, KEY_READ | view, &key) !=
      ERROR_SUCCESS) {
    return false;
  }
  ::RegCloseKey(key);
  return true;
}

// The text of the default value of `key_path` in the view `view`; empty
// when there is none.
std::wstring TextValue(const std::wstring& key_path, REGSAM view = 0) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key_path.c_str(), 0, KEY_QUERY_VALUE | view, &key) !=
      ERROR_SUCCESS) {
    return {};
  }
  wchar_t data[MAX_PATH + 1] = {};
  DWORD size = sizeof data - sizeof data[0];
  DWORD type = 0;
  const LONG status =
      ::RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS && type == REG_SZ ? std::wstring(data) : std::wstring();
}

HRESULT DeleteTree(const std::wstring& key_path) {
  const LONG status = ::RegDeleteTreeW(HKEY_CLASSES_ROOT, key_path.c_str());
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) {
    // The tree's own key stays after RegDeleteTreeW; remove it too.
    const LONG removed = ::RegDeleteKeyW(HKEY_CLASSES_ROOT, key_path.c_str());
    return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND
               ? S_OK
               : HRESULT_FROM_WIN32(removed);
  }
  return HRESULT_FROM_WIN32(status);
}

std::wstring ClassKey() { return L"CLSID\\" + GuidText(__uuidof(CHyperlinks)); }

// "1.1": the type library's version as its key and the class's Version
// name it.
std::wstring VersionText() {
  return std::to_wstring(kTypeLibraryMajor) + L"." + std::to_wstring(kTypeLibraryMinor);
}

std::wstring TypeLibraryKey() {
  return L"TypeLib\\" + GuidText(LIBID_tsqHyperlinks412) + L"\\" + VersionText();
}

// "TypeLib\{...}\1.1\409\win64": where the library of one kind is.
std::wstring TypeLibraryPathKey(const wchar_t* kind) {
  wchar_t locale[16] = {};
  ::wsprintfW(locale, L"%x", static_cast<unsigned>(kTypeLibraryLocale));
  return TypeLibraryKey() + L"\\" + locale + L"\\" + kind;
}

// Removes the Interface keys of the library's two interfaces in the
// registry view `view` (0: this process's), where they name this library.
HRESULT RemoveInterfaceKeys(REGSAM view) {
  HRESULT result = S_OK;
  const std::wstring library_id = GuidText(LIBID_tsqHyperlinks412);
  for (REFIID iid : {__uuidof(_CHyperlinks), __uuidof(_CHyperlinks_v0)}) {
    const std::wstring interface_key = L"Interface\\" + GuidText(iid);
    if (TextValue(interface_key + L"\\TypeLib", view) != library_id) continue;
    HKEY key = nullptr;
    LONG status =
        ::RegOpenKeyExW(HKEY_CLASSES_ROOT, interface_key.c_str(), 0, KEY_ALL_ACCESS | view, &key);
    if (status == ERROR_SUCCESS) {
      status = ::RegDeleteTreeW(key, nullptr);
      ::RegCloseKey(key);
    }
    if (status == ERROR_SUCCESS) {
      status = ::RegDeleteKeyExW(HKEY_CLASSES_ROOT, interface_key.c_str(), view, 0);
    }
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
      result = HRESULT_FROM_WIN32(status);
    }
  }
  return result;
}

// The folder of the file `path`.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t end = path.find_last_of(L"\\/");
  return end == std::wstring::npos ? std::wstring() : path.substr(0, end);
}

// Removes this bitness's registration of the type library. Its path key
// is its own; the library's key, its help folder and the Interface keys of
// both registry views (which the system's RegisterTypeLib writes for either
// bitness, so that clients of both marshal the interfaces) are shared: with
// the other bitness's registration still there they stay, and the help
// folder names the other copy's folder. Else UnRegisterTypeLib removes the
// library, and what it leaves of the Interface keys in the other view goes
// too. UnRegisterTypeLib is asked only when this kind's path is there,
// since systems answer a library that is not registered with different
// errors.
HRESULT UnregisterTypeLibrary() {
  const bool own = KeyExists(TypeLibraryPathKey(kOwnKindKey));
  if (KeyExists(TypeLibraryPathKey(kOtherKindKey))) {
    if (!own) return S_OK;
    HRESULT result = DeleteTree(TypeLibraryPathKey(kOwnKindKey));
    const std::wstring help_folder_key = TypeLibraryKey() + L"\\HELPDIR";
    const std::wstring other_folder = FolderOf(TextValue(TypeLibraryPathKey(kOtherKindKey)));
    if (TextValue(help_folder_key) == FolderOf(ModulePath()) && !other_folder.empty()) {
      RegistryChanges help_folder;
      const HRESULT moved = help_folder.SetText(help_folder_key, nullptr, other_folder);
      if (FAILED(moved)) result = moved;
    }
    return result;
  }
  HRESULT result = S_OK;
  if (own) {
    result = ::UnRegisterTypeLib(LIBID_tsqHyperlinks412, kTypeLibraryMajor, kTypeLibraryMinor,
                                 kTypeLibraryLocale, kOwnKind);
  }
  for (REGSAM view : {REGSAM{0}, kOtherView}) {
    const HRESULT removed = RemoveInterfaceKeys(view);
    if (FAILED(removed)) result = removed;
  }
  return result;
}

// Writes the class and ProgID keys; the first failure ends it.
HRESULT WriteClassKeys(RegistryChanges& changes, const std::wstring& path,
                       const std::wstring& library_id) {
  const std::wstring class_key = ClassKey();
  const struct {
    std::wstring key;
    const wchar_t* name;
    std::wstring text;
  } values[] = {
      {class_key, nullptr, kClassName},
      {class_key + L"\\InprocServer32", nullptr, path},
      {class_key + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
      {class_key + L"\\ProgID", nullptr, kProgId},
      {class_key + L"\\TypeLib", nullptr, library_id},
      {class_key + L"\\Version", nullptr, VersionText()},
      {class_key + L"\\Programmable", nullptr, L""},
      {kProgId, nullptr, kClassName},
      {std::wstring(kProgId) + L"\\CLSID", nullptr, GuidText(__uuidof(CHyperlinks))},
  };
  for (const auto& value : values) {
    const HRESULT result = changes.SetText(value.key, value.name, value.text);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

}  // namespace

HRESULT RegisterServer() {
  const std::wstring path = ModulePath();
  if (path.empty()) return HRESULT_FROM_WIN32(::GetLastError());
  platform::win32::ComRef<ITypeLib> library;
  HRESULT result = ::LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Put());
  if (FAILED(result)) return result;
  TLIBATTR* attributes = nullptr;
  result = library->GetLibAttr(&attributes);
  if (FAILED(result)) return result;
  const std::wstring library_id = GuidText(attributes->guid);
  library->ReleaseTLibAttr(attributes);

  // A failure takes back what this call wrote: the type library when this
  // call registered it, and the keys and values written here.
  const bool library_was_registered = KeyExists(TypeLibraryPathKey(kOwnKindKey));
  std::wstring registered_path = path;  // RegisterTypeLib takes a mutable text
  result = ::RegisterTypeLib(library.get(), registered_path.data(), nullptr);
  RegistryChanges changes;
  if (SUCCEEDED(result)) result = WriteClassKeys(changes, path, library_id);
  if (SUCCEEDED(result)) return S_OK;
  changes.Undo();
  if (!library_was_registered) UnregisterTypeLibrary();
  return result;
}

HRESULT UnregisterServer() {
  HRESULT result = DeleteTree(ClassKey());
  // The ProgID is the other bitness's too while its class key is there.
  if (!KeyExists(ClassKey(), kOtherView)) {
    const HRESULT prog_id = DeleteTree(kProgId);
    if (FAILED(prog_id)) result = prog_id;
  }
  const HRESULT type_library = UnregisterTypeLibrary();
  if (FAILED(type_library)) result = type_library;
  return result;
}

}  // namespace windows::server
