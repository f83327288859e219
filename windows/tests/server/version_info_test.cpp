// SPDX-License-Identifier: Apache-2.0
// Every DLL of the command carries a version resource: its version (which
// an installer compares to replace an older file), the product and what the
// file is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace {

using platform::win32::Narrow;
using platform::win32::Widen;

// The string `name` of the version resource's U.S. English, Unicode block.
std::string VersionString(const std::vector<BYTE>& block, const wchar_t* name) {
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  void* text = nullptr;
  UINT length = 0;
  // The returned pointer leads into `block`, so the text is copied out while the block lives. A
  // string that is missing or empty comes back as empty text, which then fails the caller's
  // comparison with a non-empty expectation.
  if (!::VerQueryValueW(block.data(), path.c_str(), &text, &length) || length == 0) return {};
  return Narrow(static_cast<const wchar_t*>(text));
}

TEST(VersionInfo, EveryDllNamesItsVersionProductAndPurpose) {
  const struct {
    const char* file;
    const char* description;
  } dlls[] = {
      {"tsqHyperlinks412.dll", "Hyperlinks command, in-process COM server"},
      {"tsqHyperLinks_en.dll", "Hyperlinks command texts, English"},
      {"tsqHyperLinks_de.dll", "Hyperlinks command texts, German"},
      {"tsqHyperLinks_ja.dll", "Hyperlinks command texts, Japanese"},
  };
  for (const auto& dll : dlls) {
    SCOPED_TRACE(dll.file);
    const std::wstring path = Widen(std::string(TSQ_BINARY_DIR "/") + dll.file);
    DWORD ignored = 0;
    // The size is 0 when the file cannot be found or has no version resource. The vector is then
    // empty, and the assertion below stops the test before anything reads from it.
    std::vector<BYTE> block(::GetFileVersionInfoSizeW(path.c_str(), &ignored));
    ASSERT_FALSE(block.empty()) << "no version resource";
    ASSERT_TRUE(
        ::GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    // Set by the root query `\` to a place inside `block`: it is valid only as long as the vector
    // is, and is not freed by itself.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                  std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                  std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
                  std::to_string(LOWORD(fixed->dwFileVersionLS)),
              TSQ_VERSION ".0");
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    // The texts are stored apart from the binary numbers above, so they are checked as well; the
    // file version has the added ".0", the product version has not.
    EXPECT_EQ(VersionString(block, L"FileVersion"), TSQ_VERSION ".0");
    EXPECT_EQ(VersionString(block, L"ProductVersion"), TSQ_VERSION);
    EXPECT_EQ(VersionString(block, L"ProductName"), "Vantrel Hyperlinks Command");
    EXPECT_EQ(VersionString(block, L"FileDescription"), dll.description);
    EXPECT_EQ(VersionString(block, L"OriginalFilename"), dll.file);
  }
}

}  // namespace
