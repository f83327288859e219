/*
 * Writes and removes the registry entries through which COM finds the command's class.
 * RegisterServer registers the type library embedded in the DLL first and then writes the class
 * and ProgID keys; UnregisterServer deletes those two trees and then the library's entry. Both
 * build the class key with ClassKey, so they must keep using it to hit the same place.
 */
#include "com/registration.h"

#include <string>

#include "com/identity.h"
#include "com/server.h"
#include "platform/win32/com_ref.h"

namespace com {

namespace {

std::wstring GuidText(REFGUID guid) {
  // The text form is 38 characters with its braces, 39 with the terminator, so 40 is enough.
  wchar_t text[40] = {};
  ::StringFromGUID2(guid, text, 40);
  return text;
}

// Creates the key if it is not there and writes one string into it; a null `name` sets the key's
// default value.
HRESULT SetValue(const std::wstring& key_path, const wchar_t* name, const std::wstring& value) {
  HKEY key = nullptr;
  LONG status = ::RegCreateKeyExW(HKEY_CLASSES_ROOT, key_path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  // REG_SZ data is sized in bytes and includes the terminator: "Apartment" is (9 + 1) * 2 = 20
  // bytes.
  status = ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
  return HRESULT_FROM_WIN32(status);
}

HRESULT DeleteTree(const std::wstring& key_path) {
  const LONG status = ::RegDeleteTreeW(HKEY_CLASSES_ROOT, key_path.c_str());
  // A key that is already gone counts as deleted, so unregistering twice still succeeds.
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

bool KeyExists(const std::wstring& key_path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  ::RegCloseKey(key);
  return true;
}

}  // namespace

HRESULT RegisterServer() {
  const std::wstring path = ModulePath();
  if (path.empty()) return HRESULT_FROM_WIN32(::GetLastError());
  platform::win32::ComRef<ITypeLib> library;
  // REGKIND_NONE only loads the library; registering it is left to the explicit call below, whose
  // result is checked.
  HRESULT result = ::LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Put());
  if (FAILED(result)) return result;
  std::wstring registered_path = path;  // RegisterTypeLib takes a mutable text
  result = ::RegisterTypeLib(library.get(), registered_path.data(), nullptr);
  if (FAILED(result)) return result;
  TLIBATTR* attributes = nullptr;
  result = library->GetLibAttr(&attributes);
  if (FAILED(result)) return result;
  // The id is copied to text before the attributes, which belong to the library, are given back.
  const std::wstring library_id = GuidText(attributes->guid);
  library->ReleaseTLibAttr(attributes);

  const std::wstring class_key = ClassKey();
  const std::wstring version = VersionText();
  // The whole list is evaluated before the loop starts, so all nine writes are attempted, in
  // order, even when an early one fails. The loop then returns the first failure; what was written
  // stays.
  for (HRESULT step : {
           SetValue(class_key, nullptr, kClassName),
           SetValue(class_key + L"\\InprocServer32", nullptr, path),
           SetValue(class_key + L"\\InprocServer32", L"ThreadingModel", L"Apartment"),
           SetValue(class_key + L"\\ProgID", nullptr, kProgId),
           SetValue(class_key + L"\\TypeLib", nullptr, library_id),
           SetValue(class_key + L"\\Version", nullptr, version),
           SetValue(class_key + L"\\Programmable", nullptr, L""),
           SetValue(kProgId, nullptr, kClassName),
           SetValue(std::wstring(kProgId) + L"\\CLSID", nullptr, GuidText(__uuidof(CHyperlinks))),
       }) {
    if (FAILED(step)) return step;
  }
  return S_OK;
}

HRESULT UnregisterServer() {
  HRESULT result = S_OK;
  // Both trees are tried whatever the first gives, and a failure does not stop the type library
  // step. With several failures the last one is returned.
  for (HRESULT step : {DeleteTree(ClassKey()), DeleteTree(kProgId)}) {
    if (FAILED(step)) result = step;
  }
  // UnRegisterTypeLib fails on a library that is not registered (with an
  // error code that differs between systems), so it is asked only when the
  // library's version key is there.
  if (KeyExists(TypeLibraryKey())) {
    const HRESULT type_library =
        ::UnRegisterTypeLib(LIBID_tsqHyperlinks412, kTypeLibraryMajor, kTypeLibraryMinor,
                            kTypeLibraryLocale, SYS_WIN64);
    if (FAILED(type_library)) result = type_library;
  }
  return result;
}

}  // namespace com
