// SPDX-License-Identifier: Apache-2.0
// What a link's text names: kind, resolved file, well-formed web address,
// and the prefix a relink replaces.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "report/link_target.h"
#include "report/relink.h"

namespace report {
namespace {

TEST(LinkTarget, KindFollowsTheRulesOfFollowingALink) {
  struct Case {
    const char* target;
    LinkKind kind;
  } cases[] = {
      {"file://C:\\d\\plan.tsq", LinkKind::kDrawing},
      {"file://plan.TSQ", LinkKind::kDrawing},  // lower-cased before the test
      {"http://example.com/a.tsq", LinkKind::kDrawing},  // a web address holding ".tsq"
      {".tsq", LinkKind::kWeb},                          // at the start: no drawing link
      {"file://parts/valve.sym", LinkKind::kSymbol},
      {"file://parts/valve.SYM", LinkKind::kOtherFile},  // ".sym" is case-sensitive
      {"FILE://notes.pdf", LinkKind::kOtherFile},
      {"file:/notes.pdf", LinkKind::kWeb},
      {"http://www.example.com/", LinkKind::kWeb},
      {"", LinkKind::kWeb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // EXPECT, not ASSERT, lets the remaining rows run after one fails.
    EXPECT_EQ(KindOf(c.target), c.kind);
  }
}

// Resolution works on the text alone. The drawing's folder is kept up to and including its last
// separator, so "C:\\site\\plan.tsq" gives "C:\\site\\" and then "annex.tsq" is appended. ".." is
// not folded away, and a path that is absolute in either style, Windows or POSIX, comes back
// unchanged whatever the style of the drawing's path.
TEST(LinkTarget, RelativePathsAreResolvedInTheDrawingsFolder) {
  struct Case {
    const char* drawing;
    const char* path;
    const char* resolved;
  } cases[] = {
      {"/p/site/plan.tsq", "annex.tsq", "/p/site/annex.tsq"},
      {"/p/site/plan.tsq", "../other/a.tsq", "/p/site/../other/a.tsq"},
      {"/p/site/plan.tsq", "/abs/a.tsq", "/abs/a.tsq"},
      {"C:\\site\\plan.tsq", "annex.tsq", "C:\\site\\annex.tsq"},
      {"/p/site/plan.tsq", "D:\\a.tsq", "D:\\a.tsq"},
      {"/p/site/plan.tsq", "\\\\server\\share\\a.tsq", "\\\\server\\share\\a.tsq"},
      {"plan.tsq", "annex.tsq", "annex.tsq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.drawing) + " + " + c.path);
    EXPECT_EQ(ResolvedPath(c.drawing, c.path), c.resolved);
  }
}

// A host is required only where "//" follows the scheme, which is why the mailto address passes
// without one. A backslash does not end the host name, so it is reported as a bad character in it,
// and after a closing bracket only a port, a path or the end may follow.
TEST(LinkTarget, WebAddressesNeedASchemeAndAHost) {
  struct Case {
    const char* target;
    // Compared as a whole string, so rewording a message means changing its rows here.
    const char* problem;  // "" for a well-formed address
  } cases[] = {
      {"http://www.example.com/", ""},
      {"https://example.org:8443/a?b=c#d", ""},
      {"http://user@example.com", ""},
      {"http://[::1]:80/", ""},
      {"http://[::1]/", ""},
      {"mailto:office@example.com", ""},
      {"www.example.com/page", "no scheme such as \"http:\" before the address"},
      {"1http://example.com", "no scheme such as \"http:\" before the address"},
      {"http:///page", "no host name after \"//\""},
      {"http://", "no host name after \"//\""},
      {"http://exa mple.com/", "the address holds a blank or a line break"},
      {"http://exa<mple.com/", "the host name holds the character '<'"},
      {"http://example.com\\share/", "the host name holds the character '\\'"},
      {"http://[]/", "a malformed address in brackets"},
      {"http://[::1/", "a malformed address in brackets"},
      {"http://[::1]x/", "text after the host name where a port or path belongs"},
      {"http://example.com:80x/", "the port is not a number"},
      {"mailto:", "nothing follows the scheme"},
      {"", "the address is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(WebAddressProblem(c.target), c.problem);
  }
}

TEST(Relinked, ReplacesAPrefixThatEndsWhereAPathPartEnds) {
  struct Case {
    const char* text;
    // May carry its own scheme, and is then compared from the start of the text.
    const char* from;
    const char* to;
    bool any_drive_case;
    // No value means the rule does not apply to the text.
    std::optional<std::string> moved;
  } cases[] = {
      {"file:///srv/site/a.tsq", "/srv/site", "/new", false, "file:///new/a.tsq"},
      {"file:///srv/site/a.tsq!Level 1", "/srv/site", "/new", false, "file:///new/a.tsq!Level 1"},
      {"file:///srv/site/a.tsq", "file:///srv/site/", "file://../", false, "file://../a.tsq"},
      {"file:///srv/sites/a.tsq", "/srv/site", "/new", false, std::nullopt},
      {"file:///srv/site", "/srv/site", "/new", false, "file:///new"},
      {"file:///srv/site/a.tsq", "/srv/", "/new/", false, "file:///new/site/a.tsq"},
      {"http://old.example.com/a", "http://old.example.com", "https://new.example.com", false,
       "https://new.example.com/a"},
      {"file://c:\\Drawings\\a.tsq", "C:\\Drawings", "D:\\Plans", false, std::nullopt},
      {"file://c:\\Drawings\\a.tsq", "C:\\Drawings", "D:\\Plans", true, "file://D:\\Plans\\a.tsq"},
      {"file://C:\\drawings\\a.tsq", "C:\\Drawings", "D:\\Plans", true, std::nullopt},
      // Only the drive letter's case is ignored, never the letter.
      {"file://D:\\Drawings\\a.tsq", "C:\\Drawings", "E:\\Plans", true, std::nullopt},
      {"file://d:\\Drawings\\a.tsq", "C:\\Drawings", "E:\\Plans", true, std::nullopt},
      {"D:\\Drawings\\a.tsq", "c:\\Drawings", "E:\\Plans", true, std::nullopt},
      {"http://www.example.com/srv/site", "/srv/site", "/new", false, std::nullopt},
  };
  for (const Case& c : cases) {
    // Several rows share one text, so the prefix is added to tell them apart.
    SCOPED_TRACE(std::string(c.text) + " from " + c.from);
    EXPECT_EQ(Relinked(c.text, RelinkRule{c.from, c.to, c.any_drive_case}), c.moved);
  }
}

}  // namespace
}  // namespace report
