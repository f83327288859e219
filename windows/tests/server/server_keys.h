// SPDX-License-Identifier: Apache-2.0
#pragma once
// The registry keys the command's COM server writes, read back as text
// lines for comparing one state with another: every key and value below
// its class, ProgID, interface and type library keys, and how many keys the
// folders they live in hold (so a stray key elsewhere there shows too).
#include <set>
#include <string>

#include "windows/services/windows_header.h"

namespace tests::com {

// The id `guid` in registry form, {XXXXXXXX-...}.
std::wstring GuidText(REFGUID guid);

// The server's keys under `classes` (HKEY_CLASSES_ROOT, or a hive's
// Software\Classes when `classes_path` names it) in the registry view
// `view` (0: the caller's, KEY_WOW64_32KEY or KEY_WOW64_64KEY).
std::set<std::wstring> ServerKeys(HKEY classes = HKEY_CLASSES_ROOT,
                                  const std::wstring& classes_path = L"", REGSAM view = 0);

}  // namespace tests::com
