// SPDX-License-Identifier: Apache-2.0
// Paths to and from UTF-8 text: a name beyond ASCII names the same file
// whichever way it reaches the file system, and comes back as it went in.
#include "platform/path_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>

#include "substitute/file_bytes.h"
#include "support/drawing_folder.h"

namespace {

namespace fs = std::filesystem;

// Whether paths are UTF-16 here (Windows), rather than bytes.
constexpr bool kWidePaths = std::is_same_v<fs::path::value_type, wchar_t>;

struct Name {
  const char* what;
  const char* text;
};

const Name kNames[] = {
    {"ASCII", "plain.tsq"},
    {"Latin letters of two bytes", "Pl\u00e4ne Pr\u00fcfung \u00df.tsq"},
    {"Japanese, three bytes each", "\u56f3\u9762 \u30d5\u30a9\u30eb\u30c0.tsq"},
    {"beyond the first plane, a surrogate pair in UTF-16", "\U0001D11E clef.tsq"},
    {"a character no ANSI code page holds beside one most do", "\u20ac \u0416 \u2603.tsq"},
};

TEST(PathText, ANameComesBackAsItWentIn) {
  for (const Name& name : kNames) {
    SCOPED_TRACE(name.what);
    const std::string text = std::string("folder/") + name.text;
    EXPECT_EQ(platform::Utf8FromPath(platform::PathFromUtf8(text).filename()), name.text);
    EXPECT_EQ(platform::GenericUtf8FromPath(platform::PathFromUtf8(text)), text);
  }
}

// Made through the path, the file is the one the drawing reader opens by
// the same text (it asks the system on its own calls), and the folder
// lists it under that text.
TEST(PathText, AFileMadeThroughThePathIsFoundByItsTextAndListedAsIt) {
  for (const Name& name : kNames) {
    SCOPED_TRACE(name.what);
    testing_support::DrawingFolder folder;
    const std::string text = folder.PathOf(name.text);
    {
      std::ofstream out(platform::PathFromUtf8(text), std::ios::binary);
      out << "contents";
    }
    EXPECT_EQ(substitute::ReadFileBytes(text, 0, 100).Text(), "contents");
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{name.text});
    std::error_code error;
    EXPECT_TRUE(fs::is_regular_file(platform::PathFromUtf8(text), error)) << error.message();
  }
}

// Text that is no valid UTF-8 still makes a path, never an exception:
// Windows names are UTF-16, so the bad byte becomes U+FFFD there; a POSIX
// name is bytes and keeps it.
TEST(PathText, TextThatIsNoValidUtf8StillMakesAPath) {
  const std::string bad =
      "a\xff"
      "b.tsq";
  const std::string expected = kWidePaths ? "a\xef\xbf\xbd"
                                            "b.tsq"
                                          : bad;
  EXPECT_EQ(platform::Utf8FromPath(platform::PathFromUtf8(bad)), expected);
}

// The separators are the system's in the native text and "/" in the
// generic one.
TEST(PathText, TheGenericTextSeparatesWithSlashes) {
  const fs::path path = platform::PathFromUtf8("Pl\u00e4ne") / platform::PathFromUtf8("Haus.tsq");
  EXPECT_EQ(platform::GenericUtf8FromPath(path), "Pl\u00e4ne/Haus.tsq");
  EXPECT_EQ(platform::Utf8FromPath(path),
            kWidePaths ? "Pl\u00e4ne\\Haus.tsq" : "Pl\u00e4ne/Haus.tsq");
}

}  // namespace
