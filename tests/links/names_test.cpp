// SPDX-License-Identifier: Apache-2.0
// The names of links: the default marker, numbered names, names derived
// from a target; plain values in, plain values out.
#include "links/names.h"

#include <gtest/gtest.h>

namespace {

// The marker is matched in its exact capitals, and everything from its first occurrence on is
// dropped, not just the marker: "a<DEFAULT>b" gives "a", and "p<<DEFAULT>>" keeps the "<" before
// it.
TEST(LinkNames, StripDefaultCutsAtTheFirstMarker) {
  struct Case {
    const char* stored;
    const char* name;
  };
  const Case cases[] = {
      {"plan<DEFAULT>", "plan"},
      {"a<DEFAULT>b", "a"},
      {"plan<default>", "plan<default>"},
      {"", ""},
      {"<DEFAULT>", ""},
      {"x<DEFAULT><DEFAULT>", "x"},
      {"<DEFAULT", "<DEFAULT"},
      {"p<<DEFAULT>>", "p<"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(links::StripDefault(c.stored), c.name);
  }
}

TEST(LinkNames, DerivedFromTheTargetInLowerCase) {
  struct Case {
    const char* target;
    const char* name;
  };
  // Some literals below are split after an escape because a hex escape takes in every hex digit
  // that follows: "\x9C" joined to "bersicht" would swallow the "be".
  const Case cases[] = {
      {"file://C:\\Drawings\\Plan.TSQ", "plan.tsq"},
      {"file://\\\\server\\share\\a.doc", "a.doc"},
      {"file://C:/dir/a.doc", "c:/dir/a.doc"},  // forward slashes are not cut
      {"file://C:\\dir\\", ""},
      {"file://", ""},
      {"FILE://C:\\A\\B.Txt", "b.txt"},
      {"http://www.Example.COM/index.html", "example.com"},
      {"http://Example.com:81/x", "example.com:81"},
      {"http://example.com", "example.com"},
      {"HTTP://WWW.EXAMPLE.COM/A", "example.com"},
      {"http://www.www.x.com", "www.x.com"},  // one "www." goes
      {"http://wwwx.com/", "wwwx.com"},
      {"http://", ""},
      {"http:///x", ""},
      {"http://www.", ""},
      {"https://www.Example.com/a", "https://www.example.com/a"},
      {"ftp://Host/A", "ftp://host/a"},
      {"mailto:A@B.com", "mailto:a@b.com"},
      {"Report.PDF", "report.pdf"},
      {"", ""},
      {" http://x.com", " http://x.com"},  // the prefix must stand first
      // Only ASCII letters are lowered; other UTF-8 text passes unchanged.
      {"file://C:\\Pl\xC3\xA4ne\\\xC3\x9C"
       "bersicht.TSQ",
       "\xC3\x9C"
       "bersicht.tsq"},
      {"http://www.M\xC3\x9CLLER.de/x", "m\xC3\x9Cller.de"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(links::DeriveName(c.target), c.name);
  }
}

// The name must end in ")" and have a number before it, but the cut is made at the first "(", not
// the last: "a(1)b(2)" becomes "a" and "f(a)(2)" becomes "f". Text may stand before the digit, so
// "plan(x2)" is cut too. A blank before the parenthesis stays, and "2)" with no "(" is left alone.
TEST(LinkNames, StripNumberSuffixDropsATrailingNumberInParentheses) {
  struct Case {
    const char* name;
    const char* stripped;
  };
  const Case cases[] = {
      {"plan(2)", "plan"},
      {"plan(12)", "plan"},
      {"plan (2)", "plan "},
      {"plan", "plan"},
      {"plan()", "plan()"},
      {"plan(x)", "plan(x)"},
      {"plan(x2)", "plan"},
      {"a(1)b(2)", "a"},
      {"f(a)(2)", "f"},
      {"rev 1.2(3)", "rev 1.2"},
      {"(2)", ""},
      {"", ""},
      {")", ")"},
      {"plan)", "plan)"},
      {"plan(2)x", "plan(2)x"},
      {"2)", "2)"},
      {"a(2))", "a"},
      {"(x)(2)", ""},
      {"plan((2)", "plan"},
      {"plan(2(x)", "plan(2(x)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(links::StripNumberSuffix(c.name), c.stripped);
  }
}

// Matches the same exact spelling as StripDefault. A marker at the very front counts as well,
// although cutting there leaves an empty name.
TEST(LinkNames, TheDefaultMarkerCountsWhereverItStands) {
  struct Case {
    const char* stored;
    bool is_default;
  };
  const Case cases[] = {
      {"plan<DEFAULT>", true},  {"<DEFAULT>plan", true}, {"a<DEFAULT>b", true}, {"plan", false},
      {"plan<default>", false}, {"<DEFAULT", false},     {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(links::IsDefaultName(c.stored), c.is_default);
  }
}

TEST(LinkNames, ASheetEntryIsTheTargetAndTheSheetAfterABang) {
  EXPECT_EQ(links::SheetEntryValue("file://a.tsq", "Plan"), "file://a.tsq!Plan");
  // A sheet name of its own with a bang: only the first one splits it again.
  EXPECT_EQ(links::SheetEntryValue("file://a.tsq", "A!B"), "file://a.tsq!A!B");
  // The bang is written even when both parts are empty, so an entry can be split at its first bang
  // whatever the sheet is called.
  EXPECT_EQ(links::SheetEntryValue("", ""), "!");
}

}  // namespace
