// SPDX-License-Identifier: Apache-2.0
// What link texts become when a drawing moves or a sheet is renamed, on
// real files, so that every spelling of a file is found as the file system
// finds it.
#include "report/link_moves.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "report_fixture.h"

namespace report::testing {
namespace {

namespace fs = std::filesystem;

// Asks what a link's text has to become after a drawing moves or one of its sheets gets a new
// name. Nothing is moved on disk: the drawing is known by the identity of its old file, while the
// new place is only a path. Relative links are resolved from the folder of the drawing that holds
// them, which may itself be the one that moves. After folds the three outcomes, unchanged, new
// text and refusal, into one string for the tables.
class LinkMoves : public ReportTest {
 protected:
  LinkMoves() {
    fs::create_directories(folder.Path() / "a" / "parts");
    fs::create_directories(folder.Path() / "b!x");
    // Empty files are enough, since these tests depend on which paths exist and not on their
    // content.
    for (const char* file : {"a/plan.tsq", "a/other.tsq", "a/notes.txt", "a/parts/valve.sym"}) {
      folder.Write(file, "");
    }
  }
  std::string In(const std::string& path) const { return folder.PathOf(path); }
  // The text after the move, "-" when it stays, or "refused: ..." .
  std::string After(const std::string& text, const std::string& holder,
                    const std::string& holder_after, const std::string& to) {
    // The old path must exist for its identity to be taken. The new one is never written as a
    // file, so it is passed as a path.
    const DrawingMove move{files.Identity(In("a/plan.tsq")), In(to)};
    // The text is read from the holder's old place and written for its new one. The two are equal
    // when another drawing holds the link.
    const std::optional<NewLinkText> after =
        TextAfterMove(text, In(holder), In(holder_after), move, files);
    if (!after) return "-";
    return after->refused.empty() ? after->text : "refused: " + after->refused;
  }
};

TEST_F(LinkMoves, LinksIntoTheMovedDrawingFollowItAndKeepTheirForm) {
  const std::string dir = folder.Path().string();
  // The holder stays in a and the target goes to b, hence "../b/new.tsq". The detour through parts
  // names the same file and is rewritten too. The scheme's capitals, absolute paths and sheet
  // names are kept, and a web address that merely contains plan.tsq is left alone.
  struct Case {
    std::string text, after;
  } cases[] = {
      {"file://plan.tsq", "file://../b/new.tsq"},
      {"file://plan.tsq!Sheet 1", "file://../b/new.tsq!Sheet 1"},
      {"file://./parts/../plan.tsq!Sheet 1", "file://../b/new.tsq!Sheet 1"},
      {"FILE://plan.tsq", "FILE://../b/new.tsq"},
      {"file://" + dir + "/a/plan.tsq!Main", "file://" + In("b/new.tsq") + "!Main"},
      {"file://other.tsq!Main", "-"},
      {"file://notes.txt", "-"},
      {"http://plan.tsq.example.com/", "-"},
      {"https://example.com/plan.tsq", "-"},
      {"mailto:office@example.com", "-"},
  };
  fs::create_directory(folder.Path() / "b");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(After(c.text, "a/other.tsq", "a/other.tsq", "b/new.tsq"), c.after);
  }
}

TEST_F(LinkMoves, TheMovedDrawingsRelativeLinksAreWorkedOutFromItsNewFolder) {
  const std::string dir = folder.Path().string();
  // Here the holder is the drawing that moves. From b, notes.txt in a is reached as
  // "../a/notes.txt", while a link to the drawing itself becomes plain "new.tsq". An absolute path
  // to another file stays right without a change.
  struct Case {
    std::string text, after;
  } cases[] = {
      {"file://other.tsq!Main", "file://../a/other.tsq!Main"},
      {"file://plan.tsq!Details", "file://new.tsq!Details"},
      {"file://notes.txt", "file://../a/notes.txt"},
      {"file://parts/valve.sym", "file://../a/parts/valve.sym"},
      {"file://" + dir + "/a/notes.txt", "-"},
      {"file://" + dir + "/a/plan.tsq", "file://" + In("b/new.tsq")},
      {"http://www.example.com/", "-"},
  };
  fs::create_directory(folder.Path() / "b");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(After(c.text, "a/plan.tsq", "b/new.tsq", "b/new.tsq"), c.after);
  }
  // A move within its folder leaves the relative links to others as they are.
  EXPECT_EQ(After("file://other.tsq!Main", "a/plan.tsq", "a/renamed.tsq", "a/renamed.tsq"), "-");
}

TEST_F(LinkMoves, ANewPathWithABangIsRefusedForDrawingLinksOnly) {
  // The "!" separates path and sheet name in a drawing link, so a path that contains one could not
  // be read back correctly.
  const std::string refused =
      After("file://plan.tsq!Main", "a/other.tsq", "a/other.tsq", "b!x/new.tsq");
  EXPECT_EQ(refused.rfind("refused: its new path ../b!x/new.tsq holds \"!\"", 0), 0u) << refused;
  // The holder's folder has the "!", but the new text "../a/notes.txt" does not, so there is
  // nothing to refuse.
  EXPECT_EQ(After("file://notes.txt", "a/plan.tsq", "b!x/new.tsq", "b!x/new.tsq"),
            "file://../a/notes.txt");
}

TEST_F(LinkMoves, ARenamedSheetIsFollowedByTheEntriesThatOpenIt) {
  // The sheet name must match as a whole: "Details 2" starts with the old name and still stays.
  const SheetRename rename{files.Identity(In("a/plan.tsq")), "Details", "Detail views"};
  struct Case {
    std::string text, after;
  } cases[] = {
      {"file://plan.tsq!Details", "file://plan.tsq!Detail views"},
      {"file://../a/plan.tsq!Details", "file://../a/plan.tsq!Detail views"},
      {"file://plan.tsq!Details 2", "-"},
      {"file://plan.tsq", "-"},
      {"file://other.tsq!Details", "-"},
      {"http://example.com/plan.tsq!Details", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The holder's path decides what a relative text means: from a/other.tsq both "plan.tsq" and
    // "../a/plan.tsq" are the renamed sheet's file. Each keeps its own spelling, and only the part
    // after the "!" changes.
    const std::optional<NewLinkText> after =
        TextAfterSheetRename(c.text, In("a/other.tsq"), rename, files);
    EXPECT_EQ(after ? after->text : "-", c.after);
  }
}

}  // namespace
}  // namespace report::testing
