// SPDX-License-Identifier: Apache-2.0
// What kind of link a target is, and the path a drawing or symbol link
// names; plain values in, plain values out.
#include "links/targets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(LinkTargets, TheKindFollowsTheFirstExtensionAfterTheStart) {
  struct Case {
    const char* target;
    bool drawing;
    bool symbol;
  };
  const Case cases[] = {
      {"file:///plans/a.tsq", true, false},
      {"file:///plans/A.TSQ", true, false},  // a drawing in any case
      {"file:///parts/a.sym", false, true},
      {"file:///parts/A.SYM", false, false},  // a symbol only in its own case
      {"file:///a.tsq.sym", true, true},      // both: the caller asks drawing first
      {".tsq", false, false},                 // only after the first character
      {".tsqx.tsq", false, false},            // the first occurrence counts
      {".sym", false, false},
      {"x.tsq", true, false},
      {"http://example.com/a.tsq", true, false},
      {"http://example.com/", false, false},
      {"", false, false},
      {"file:///Pl\xC3\xA4ne/A.Tsq", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(links::IsDrawingLink(c.target), c.drawing);
    EXPECT_EQ(links::IsSymbolLink(c.target), c.symbol);
  }
}

TEST(LinkTargets, ThePathFollowsTheFirstSevenCharactersWhateverTheyAre) {
  struct Case {
    const char* target;
    const char* path;
  };
  const Case cases[] = {
      {"file:///plans/a.tsq!Plan", "/plans/a.tsq!Plan"},
      {"FILE://x.sym", "x.sym"},
      {"abcdefgh.tsq", "h.tsq"},
      {"file://", ""},
      {"a.tsq", ""},
      {"", ""},
      // Characters, not bytes: a character before the path is never split.
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4/a.tsq", "/a.tsq"},
      {"file:/\xE2\x82\xAC/a.tsq", "/a.tsq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(links::PathOfFileLink(c.target), c.path);
  }
}

TEST(LinkTargets, AFollowedDrawingLinkSplitsAtItsFirstBang) {
  struct Case {
    const char* target;
    const char* path;
    std::optional<std::string> sheet;
  };
  const Case cases[] = {
      {"file:///plans/a.tsq!Ground floor", "/plans/a.tsq", "Ground floor"},
      {"file://a.tsq!Plan!B", "a.tsq", "Plan!B"},
      {"file://a.tsq!", "a.tsq", ""},
      {"file://a.tsq", "a.tsq", std::nullopt},
      {"file://", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const links::DrawingPlace place = links::PlaceOfDrawingLink(c.target);
    EXPECT_EQ(place.path, c.path);
    EXPECT_EQ(place.sheet, c.sheet);
  }
}

TEST(LinkTargets, ALinkWithoutAKnownSchemeIsTakenForAFile) {
  struct Case {
    const char* typed;
    const char* completed;
  };
  const Case cases[] = {
      {"/plans/a.tsq", "file:///plans/a.tsq"},
      {"http://example.com", "http://example.com"},
      {"file:///a.txt", "file:///a.txt"},
      {"see http://example.com", "see http://example.com"},  // anywhere in it
      {"HTTP://example.com", "file://HTTP://example.com"},   // in its own case
      {"https://example.com", "file://https://example.com"},
      {"", "file://"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(links::CompleteScheme(c.typed), c.completed);
  }
}

}  // namespace
