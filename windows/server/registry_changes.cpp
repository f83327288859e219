// SPDX-License-Identifier: Apache-2.0
#include "windows/server/registry_changes.h"

namespace windows::server {

// Writes registry text values while keeping a journal of them. SetText opens the key through
// OpenOrMake, and both append to `changes_`, which Undo replays backwards and empties.
HRESULT RegistryChanges::OpenOrMake(const std::wstring& key_path, HKEY& key) {
  key = nullptr;
  std::size_t end = 0;
  while (end != std::wstring::npos) {
    // For "A\B\C" the passes open "A", "A\B" and "A\B\C"; the last finds no separator, and its
    // handle alone stays open, for the caller to close.
    end = key_path.find(L'\\', end + 1);
    const std::wstring level = key_path.substr(0, end);
    HKEY opened = nullptr;
    DWORD disposition = 0;
    const LONG status =
        ::RegCreateKeyExW(HKEY_CLASSES_ROOT, level.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &opened, &disposition);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    // Noted at once, so that Undo can remove this level even if a deeper one fails.
    if (disposition == REG_CREATED_NEW_KEY) changes_.push_back(Change{true, level, {}});
    if (end == std::wstring::npos) {
      key = opened;
    } else {
      ::RegCloseKey(opened);
    }
  }
  return S_OK;
}

HRESULT RegistryChanges::SetText(const std::wstring& key_path, const wchar_t* name,
                                 const std::wstring& text) {
  HKEY key = nullptr;
  const HRESULT opened = OpenOrMake(key_path, key);
  if (FAILED(opened)) return opened;
  OldValue old{key_path, name ? name : L"", name != nullptr, false, 0, {}};
  DWORD size = 0;
  // The first query gets the size, the second the bytes. The old type is kept with them, so a
  // value that wasn't text is restored unchanged.
  if (::RegQueryValueExW(key, name, nullptr, &old.type, nullptr, &size) == ERROR_SUCCESS) {
    old.data.resize(size);
    old.existed =
        ::RegQueryValueExW(key, name, nullptr, &old.type, old.data.data(), &size) == ERROR_SUCCESS;
    old.data.resize(size);
  }
  // The size is in bytes and includes the terminating null: "ab" is stored as 6.
  const LONG status =
      ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  changes_.push_back(Change{false, key_path, std::move(old)});
  return S_OK;
}

void RegistryChanges::Undo() {
  // Newest first, so a value set twice ends with its oldest data, and subkeys go before their
  // parents, which RegDeleteKeyW refuses to delete while they have any.
  for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
    if (change->made_key) {
      ::RegDeleteKeyW(HKEY_CLASSES_ROOT, change->key_path.c_str());
      continue;
    }
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, change->key_path.c_str(), 0, KEY_SET_VALUE, &key) !=
        ERROR_SUCCESS) {
      continue;
    }
    const OldValue& old = change->old;
    const wchar_t* name = old.named ? old.name.c_str() : nullptr;
    if (old.existed) {
      ::RegSetValueExW(key, name, 0, old.type, old.data.data(),
                       static_cast<DWORD>(old.data.size()));
    } else {
      ::RegDeleteValueW(key, name);
    }
    ::RegCloseKey(key);
  }
  changes_.clear();
}

}  // namespace windows::server
