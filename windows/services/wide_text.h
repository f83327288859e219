// SPDX-License-Identifier: Apache-2.0
#pragma once
// UTF-8, the core's text, to and from UTF-16, the text of Windows' W calls.
#include <string>
#include <string_view>

namespace platform::win32 {

// `text` as UTF-16; a byte that is no part of valid UTF-8 becomes U+FFFD.
std::wstring Widen(std::string_view text);

// `text` as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view text);

}  // namespace platform::win32
