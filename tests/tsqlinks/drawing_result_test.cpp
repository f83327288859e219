// SPDX-License-Identifier: Apache-2.0
// A drawing's result as a worker process hands it back: every field comes
// through, and bytes cut short (a worker that died while writing) or with
// something after them are no result.
#include "apps/tsqlinks/drawing_result.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace tsqlinks {
namespace {

// Checks that Encoded and Decoded are exact inverses and that Decoded refuses damaged bytes.
// FullResult builds the one sample both tests use, filling the flags, the lists and a whole link
// row. The first test sends it through both functions and compares field by field; the second cuts
// or extends its bytes and expects no result.
DrawingResult FullResult() {
  DrawingResult result;
  result.opened = true;
  result.failed = true;
  result.unsaved = true;
  result.broken = true;
  // An empty message and one with a newline inside show that neither can be taken for the end of a
  // message or of the list.
  result.messages = {"d.tsq: one", "", "d.tsq: three\nlines"};
  // The length of 17 keeps the zero byte and the text after it. The first record has no widths and
  // the second has three, so both an empty and a filled inner list are covered.
  result.records = {{"a,b\r\n", {}}, {std::string("cells\0with a zero", 17), {3, 0, 12}}};
  report::LinkRow row;
  row.row = report::RowKind::kSheetEntry;
  row.drawing = "/set/d.tsq";
  row.sheet = "Plan";
  row.background = true;
  row.object = "o1";
  row.position = 7;
  row.set = "_TSQTarget";
  row.name = "plan";
  row.is_default = true;
  row.target = "file://e.tsq";
  row.kind = report::LinkKind::kOtherFile;
  row.followed = "file://e.tsq!Plan";
  row.resolved = "/set/e.tsq";
  row.has_entry = true;
  row.entry_sheet = "Plan";
  row.problems = {"first", "second"};
  // The second row keeps its default values, so a row with nothing filled in has to come through
  // beside a full one.
  result.rows = {row, report::LinkRow{}};
  // The last four values differ, so two names or values swapped on the way would be noticed.
  result.changes = {{"/set/d.tsq", "Plan", "o1", "_Hyperlinks", "a", "b", "c", "d"}};
  result.refusals = {"d.tsq: refused"};
  return result;
}

TEST(DrawingResultBytes, EveryFieldComesBackAsItWas) {
  const DrawingResult sent = FullResult();
  const std::optional<DrawingResult> got = Decoded(Encoded(sent));
  // Stops here on an empty optional, which the lines below would otherwise dereference.
  ASSERT_TRUE(got);
  EXPECT_EQ(got->opened, sent.opened);
  EXPECT_EQ(got->failed, sent.failed);
  EXPECT_EQ(got->unsaved, sent.unsaved);
  EXPECT_EQ(got->broken, sent.broken);
  EXPECT_EQ(got->messages, sent.messages);
  ASSERT_EQ(got->records.size(), sent.records.size());
  for (std::size_t i = 0; i < sent.records.size(); ++i) {
    EXPECT_EQ(got->records[i].text, sent.records[i].text);
    EXPECT_EQ(got->records[i].widths, sent.records[i].widths);
  }
  ASSERT_EQ(got->rows.size(), sent.rows.size());
  for (std::size_t i = 0; i < sent.rows.size(); ++i) {
    const report::LinkRow& a = got->rows[i];
    const report::LinkRow& b = sent.rows[i];
    // The ties compare the rows field by field. A field added to LinkRow is checked only once it
    // is listed in both ties, and given a value in FullResult.
    EXPECT_EQ(std::tie(a.row, a.drawing, a.sheet, a.background, a.object, a.position, a.set, a.name,
                       a.is_default, a.target, a.kind, a.followed, a.resolved, a.has_entry,
                       a.entry_sheet, a.problems),
              std::tie(b.row, b.drawing, b.sheet, b.background, b.object, b.position, b.set, b.name,
                       b.is_default, b.target, b.kind, b.followed, b.resolved, b.has_entry,
                       b.entry_sheet, b.problems));
  }
  ASSERT_EQ(got->changes.size(), 1u);
  const report::RelinkChange& change = got->changes[0];
  EXPECT_EQ(std::tie(change.drawing, change.sheet, change.object, change.set, change.name_before,
                     change.name_after, change.value_before, change.value_after),
            std::tie(sent.changes[0].drawing, sent.changes[0].sheet, sent.changes[0].object,
                     sent.changes[0].set, sent.changes[0].name_before, sent.changes[0].name_after,
                     sent.changes[0].value_before, sent.changes[0].value_after));
  EXPECT_EQ(got->refusals, sent.refusals);
}

TEST(DrawingResultBytes, BytesCutShortOrFollowedByMoreAreNoResult) {
  const std::string bytes = Encoded(FullResult());
  // Tries each proper prefix, from no bytes at all to all but the last one, so a cut inside a
  // length, a text or a list is met as well as one between fields.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_FALSE(Decoded(std::string_view(bytes).substr(0, size))) << "cut at " << size;
  }
  // A single zero byte after a whole result is enough for it to be refused.
  EXPECT_FALSE(Decoded(bytes + '\0'));
}

}  // namespace
}  // namespace tsqlinks
