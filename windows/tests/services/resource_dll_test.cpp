// SPDX-License-Identifier: Apache-2.0
// The language resource libraries built from lang/ hold the texts and
// cursors of the text files, and load as data only.
#include "windows/services/resource_dll.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "services/resource_file.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ResourceDll, EachLanguageLibraryHoldsEveryTextOfItsFile) {
  for (const char* language : {"en", "de", "ja"}) {
    SCOPED_TRACE(language);
    const std::string name = std::string("tsqHyperLinks_") + language;
    auto file = platform::services::ParseResourceFile(
        ReadText(std::string(TSQ_SOURCE_DIR) + "/lang/" + name + ".txt"), ".");
    platform::win32::ResourceDllLoader loader;
    auto library = loader.Load(std::string(TSQ_BINARY_DIR) + "/" + name + ".dll");
    ASSERT_NE(library, nullptr);
    int texts = 0;
    for (std::int32_t id = 0; id <= 0xFFFF; ++id) {
      // A string table stores no empty text: it reads as missing.
      const std::string expected = file->String(id).value_or("");
      EXPECT_EQ(library->String(id).value_or(""), expected) << "id " << id;
      if (!expected.empty()) ++texts;
    }
    EXPECT_GT(texts, 30);
    for (std::int32_t cursor : {101, 102}) {
      EXPECT_EQ(library->CursorFile(cursor), std::string(TSQ_BINARY_DIR) + "/" + name + ".dll");
    }
    EXPECT_EQ(library->CursorFile(103), std::nullopt);
    EXPECT_EQ(library->String(-1), std::nullopt);
  }
}

TEST(ResourceDll, WhatIsNoLibraryLoadsNothing) {
  platform::win32::ResourceDllLoader loader;
  EXPECT_EQ(loader.Load(std::string(TSQ_BINARY_DIR) + "/no-such-library.dll"), nullptr);
  EXPECT_EQ(loader.Load(std::string(TSQ_SOURCE_DIR) + "/lang/tsqHyperLinks_en.txt"), nullptr);
}

}  // namespace
