// SPDX-License-Identifier: Apache-2.0
#pragma once
// Writes under HKEY_CLASSES_ROOT that can be taken back: each key a write
// creates and each value it replaces is noted, so that a registration that
// fails halfway leaves the registry as the call found it.
#include <string>
#include <vector>

#include "windows/services/windows_header.h"

namespace windows::server {

class RegistryChanges {
 public:
  RegistryChanges() = default;
  RegistryChanges(const RegistryChanges&) = delete;
  RegistryChanges& operator=(const RegistryChanges&) = delete;

  // Sets the text value `name` (the default value for nullptr) of the key
  // `key_path`, making the key and every missing key above it.
  HRESULT SetText(const std::wstring& key_path, const wchar_t* name, const std::wstring& text);

  // Takes back every change, the last first: replaced values get their
  // old data, new values and new keys are removed. Keys that were there
  // before stay, whatever was added below them by others.
  void Undo();

 private:
  struct OldValue {
    std::wstring key_path;
    std::wstring name;
    bool named = false;
    bool existed = false;
    DWORD type = 0;
    std::vector<BYTE> data;
  };
  // A change, in the order made: a key made (value unset) or a value set.
  struct Change {
    bool made_key = false;
    std::wstring key_path;
    OldValue old;
  };

  // Opens `key_path` for setting values, making missing keys one level at
  // a time so each one made is noted.
  HRESULT OpenOrMake(const std::wstring& key_path, HKEY& key);

  std::vector<Change> changes_;
};

}  // namespace windows::server
