// SPDX-License-Identifier: Apache-2.0
// The language resource file reader: what it reads from good lines, and
// that damaged or foreign input yields what can be read and nothing else.
#include "services/resource_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/drawing_folder.h"

namespace {

using platform::services::ParseResourceFile;
using namespace std::string_literals;

TEST(ResourceFile, ReadsTextsWithEscapesAndCursorsBesideTheFile) {
  auto file = ParseResourceFile(
      "# a comment\n"
      "46009 \\s— right-click\n"
      "  46010\tTwo\\nlines\\tand a tab, a \\\\ and a \\q\n"
      "46021 Remove\\s\n"
      "46030 trailing blanks stay  \n"
      "46039\n"
      "-7 negative ids are ids\n"
      "cursor 101 cursors/arrow.xpm  \n"
      "cursor\t102 /usr/share/link.xpm\n",
      "/opt/tsq");
  EXPECT_EQ(file->String(46009), " — right-click");
  EXPECT_EQ(file->String(46010), "Two\nlines\tand a tab, a \\ and a q");
  EXPECT_EQ(file->String(46021), "Remove ");
  // Trailing blanks belong to a text, whereas the two blanks after cursors/arrow.xpm are dropped
  // from the cursor's path.
  EXPECT_EQ(file->String(46030), "trailing blanks stay  ");
  EXPECT_EQ(file->String(46039), "");
  EXPECT_EQ(file->String(-7), "negative ids are ids");
  // A relative cursor path is joined to the folder given as the second argument; an absolute one,
  // as for 102, is kept as it is.
  EXPECT_EQ(file->CursorFile(101),
            (std::filesystem::path("/opt/tsq") / "cursors/arrow.xpm").string());
  EXPECT_EQ(file->CursorFile(102), "/usr/share/link.xpm");
  // Texts and cursors are looked up apart, so an id defined as one is not found as the other.
  EXPECT_EQ(file->String(101), std::nullopt);
  EXPECT_EQ(file->CursorFile(46009), std::nullopt);
}

TEST(ResourceFile, WindowsLineEndsAByteOrderMarkAndARepeatedIdAreHandled) {
  // The byte order mark stands directly before the first id, so 46008 is found only if the mark is
  // skipped.
  auto file = ParseResourceFile(
      "\xEF\xBB\xBF"
      "46008 OK\r\n46033 Cancel\r\n46033 Abort\r\n",
      ".");
  EXPECT_EQ(file->String(46008), "OK");
  // For a repeated id the later line wins.
  EXPECT_EQ(file->String(46033), "Abort");
}

TEST(ResourceFile, LinesThatDoNotParseAreSkippedAndTheRestIsRead) {
  struct Case {
    const char* line;
  };
  const Case bad[] = {
      {"no id here"},
      {"46x12 id glued to letters"},
      {"99999999999 id out of range"},
      {"+46011 a sign the ids do not take"},
      {"cursor"},
      {"cursor 103"},         // a cursor without a file
      {"cursor x.xpm"},       // a cursor without an id
      {"cursors 104 a.xpm"},  // not the cursor keyword
      {"cursor105 b.xpm"},    // the keyword glued to the id
      {"\\46012 escaped id"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.line);
    // Each bad line stands between two good ones, which shows that reading resumes on the very
    // next line.
    auto file = ParseResourceFile(std::string("46008 OK\n") + c.line + "\n46033 Cancel\n", ".");
    EXPECT_EQ(file->String(46008), "OK");
    EXPECT_EQ(file->String(46033), "Cancel");
    // These include the ids a laxer reading would yield, such as 46011 from "+46011" or 105 from
    // "cursor105".
    for (std::int32_t id : {46011, 46012, 99, 103, 104, 105}) {
      EXPECT_EQ(file->String(id), std::nullopt) << id;
      EXPECT_EQ(file->CursorFile(id), std::nullopt) << id;
    }
  }
}

TEST(ResourceFile, BinaryGarbageYieldsTheLinesAroundIt) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) {
    // The factor 7919 is odd, so the values run through all 256 bytes, 16 times each in 4096
    // steps, line feeds and NULs included.
    garbage += static_cast<char>((i * 7919 + 13) % 256);
  }
  // The s suffix keeps the NUL after 46010 in the string; a plain literal would end there. The
  // line feed before 46010 closes the garbage's last line.
  std::string text = "46008 OK\n" + garbage + "\n46010 \0binary\xFF\xFE text\n"s +
                     "46033 Cancel";  // no line break at the end
  auto file = ParseResourceFile(text, ".");
  EXPECT_EQ(file->String(46008), "OK");
  EXPECT_EQ(file->String(46010), "\0binary\xFF\xFE text"s);
  EXPECT_EQ(file->String(46033), "Cancel");
}

TEST(ResourceFile, AFileThatCannotBeOpenedLoadsNothingAFileLoadsFromItsFolder) {
  testing_support::DrawingFolder folder;
  std::string path = folder.Write("tsqHyperLinks_en.txt", "46008 OK\ncursor 101 c/a.xpm\n");
  platform::services::ResourceFileLoader loader;
  auto file = loader.Load(path);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->String(46008), "OK");
  // Load is given no folder, so a relative cursor path resolves against the folder of the loaded
  // file.
  EXPECT_EQ(file->CursorFile(101), (folder.Path() / "c/a.xpm").string());
  EXPECT_EQ(loader.Load(folder.PathOf("missing.txt")), nullptr);
}

}  // namespace
