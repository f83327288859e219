// SPDX-License-Identifier: Apache-2.0
// The shipped language files: every language has every text and cursor of
// the English file, every text the command reads is there, and nothing is
// lost to the reader's cut.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "resources/resource_strings.h"
#include "services/resource_file.h"

namespace {

const char* const kLanguages[] = {"en", "de", "ja"};

std::string LanguageFile(const std::string& language) {
  return std::string(TSQ_SOURCE_DIR) + "/lang/tsqHyperLinks_" + language + ".txt";
}

struct Contents {
  std::map<std::int32_t, std::string> texts;
  std::set<std::int32_t> cursors;
};

// Reads the ids of a language file the way the reader does, through the
// loader, probing every id the file's lines start with.
Contents Read(const std::string& language) {
  const std::string path = LanguageFile(language);
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  platform::services::ResourceFileLoader loader;
  auto library = loader.Load(path);
  EXPECT_NE(library, nullptr) << path;
  Contents contents;
  if (!library) return contents;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    bool cursor = first == "cursor";
    if (cursor) words >> first;
    std::int32_t id = 0;
    try {
      id = std::stoi(first);
    } catch (const std::exception&) {
      continue;
    }
    if (cursor) {
      if (library->CursorFile(id)) contents.cursors.insert(id);
    } else if (auto text = library->String(id)) {
      contents.texts[id] = *text;
    }
  }
  return contents;
}

TEST(LanguageFiles, EveryLanguageHasTheTextsAndCursorsOfTheEnglishFile) {
  const Contents english = Read("en");
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const Contents contents = Read(language);
    for (const auto& [id, text] : english.texts) {
      auto found = contents.texts.find(id);
      if (found == contents.texts.end()) {
        ADD_FAILURE() << "no text " << id << " (English: \"" << text << "\")";
        continue;
      }
      // A text is empty in a translation exactly when it is in English.
      EXPECT_EQ(found->second.empty(), text.empty()) << id;
    }
    for (const auto& [id, text] : contents.texts) {
      EXPECT_TRUE(english.texts.count(id)) << "text " << id << " is not in the English file";
    }
    EXPECT_EQ(contents.cursors, english.cursors);
  }
}

// Each language is a translation, not a copy of the English file: the only
// texts it shares with English are those that read the same in it.
TEST(LanguageFiles, TheOtherLanguagesAreTranslatedNotCopied) {
  struct Case {
    const char* language;
    std::set<std::int32_t> alike;  // ids whose text is the English one
  };
  const Case cases[] = {
      // "Name", "Link", "OK", the empty sheet field, the command's name.
      {"de", {46053, 46059, 46008, 46039, 46030}},
      {"ja", {46008, 46039}},
  };
  const Contents english = Read("en");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const Contents other = Read(c.language);
    std::set<std::int32_t> alike;
    for (const auto& [id, text] : english.texts) {
      auto found = other.texts.find(id);
      if (found != other.texts.end() && found->second == text) alike.insert(id);
    }
    EXPECT_EQ(alike, c.alike);
  }
}

TEST(LanguageFiles, HoldEveryTextAndCursorTheCommandReads) {
  std::set<std::int32_t> read_ids = {46008, 46009, 46010, 46011, 46012, 46013, 46014, 46018,
                                     46019, 46020, 46021, 46026, 46030, 46031, 46032, 46033,
                                     46034, 46035, 46036, 46037, 46039, 46040, 46041, 46042,
                                     46045, 46046, 46047, 46048, 46049, 46050, 46051, 46052,
                                     46053, 46054, 46055, 46056, 46057, 46058, 46059, 46060};
  platform::services::ResourceFileLoader loader;
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    auto library = loader.Load(LanguageFile(language));
    ASSERT_NE(library, nullptr);
    for (std::int32_t id : read_ids) {
      auto text = library->String(id);
      ASSERT_TRUE(text) << id;
      EXPECT_LE(text->size(), resources::kMaxTextLength) << id << " would be cut";
    }
    for (std::int32_t id : {101, 102}) {
      auto file = library->CursorFile(id);
      ASSERT_TRUE(file) << "cursor " << id;
      EXPECT_TRUE(std::filesystem::is_regular_file(*file)) << *file;
    }
  }
}

TEST(LanguageFiles, TheBuildCopiesThemWithTheirCursorsBesideThePrograms) {
  platform::services::ResourceFileLoader loader;
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    auto library = loader.Load(std::string(TSQ_BINARY_DIR) + "/tsqHyperLinks_" + language + ".txt");
    ASSERT_NE(library, nullptr);
    for (std::int32_t id : {101, 102}) {
      auto file = library->CursorFile(id);
      ASSERT_TRUE(file);
      EXPECT_TRUE(std::filesystem::is_regular_file(*file)) << *file;
    }
  }
}

}  // namespace
