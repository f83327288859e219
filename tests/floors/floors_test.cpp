// SPDX-License-Identifier: Apache-2.0
// The benchmarks' floors do the program's work on their own plain data: a
// floor that wrote other bytes, named converted links otherwise or found
// another object under the pointer would be a floor of other work. Each is
// held here against the program on the same input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "floors/grid.h"
#include "floors/plain_reader.h"
#include "floors/plain_writer.h"
#include "floors/walks.h"
#include "host/variant.h"
#include "links/names.h"
#include "substitute/geometry.h"
#include "substitute/hit_index.h"
#include "substitute/model.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"

namespace {

namespace model = substitute::model;

// A drawing with something of every kind the format holds.
model::Drawing EveryKind() {
  // The reference to each new sheet, object or set is last used before a sibling joins the same
  // list, so the order of the calls below matters wherever growing a list could move its elements.
  model::Drawing drawing;
  model::SheetModel& plan = model::AddSheet(drawing, "Plan \"A\"");
  model::AddLayer(plan, "0");
  model::AddLayer(plan, "Hidden", false);
  model::ObjectModel& door =
      model::AddObject(plan, "door-1", model::Shape::kRect, {10, 0, 8, 2.5}, "0");
  model::AttributeSetModel& links = model::AddAttributeSet(door, "_Hyperlinks");
  // The number before each value goes with the kind of value passed: 8 with strings, 11 with a
  // bool, 3 with a 32-bit integer, 5 with doubles, and 0 with no value at all.
  model::AddAttribute(links, "plans<DEFAULT>", 8, std::string("file://C:\\Drawings\\Plan.TSQ"));
  model::AddAttribute(links, "site", 8, std::string("http://www.example.com/a b\"c\"/\x01\t\n"));
  model::AddAttribute(links, "caf\xc3\xa9", 8, std::string("\xe6\x97\xa5\xe6\x9c\xac"));
  model::AttributeSetModel& values = model::AddAttributeSet(door, "Values");
  model::AddAttribute(values, "none", 0);
  model::AddAttribute(values, "yes", 11, true);
  model::AddAttribute(values, "count", 3, std::int32_t{-42});
  // The name takes the set's size before the add. Three attributes are there already, so the ten
  // numbers become d3 to d12 and no name repeats.
  for (const double number :
       {0.25, 1e23, 1.5e-7, -0.0, 123456789012345.0, 1e15, 0.001, 3.0e-5, -2.75, 1.0 / 3.0}) {
    model::AddAttribute(values, "d" + std::to_string(values.attributes.size()), 5, number);
  }
  // JSON has no number for NaN or infinity, so both writers must agree on some other spelling.
  // Comparing bytes also avoids NaN being unequal to itself.
  model::AddAttribute(values, "nan", 5, std::numeric_limits<double>::quiet_NaN());
  model::AddAttribute(values, "inf", 5, -std::numeric_limits<double>::infinity());
  model::AddAttributeSet(door, "Empty");
  model::ObjectModel& label =
      model::AddObject(plan, "label-1", model::Shape::kText, {0, 20, 30, 4}, "Hidden");
  label.text = "Hall\\East";
  model::AddObject(plan, "wall", model::Shape::kPolygon, {0, 0, 5.5, 0, 5.5, 3, 0, 3}, "0");
  model::AddObject(plan, "line", model::Shape::kLine, {-1e-3, 2, 4, -7}, "0");
  model::ObjectModel& ring =
      model::AddObject(plan, "ring", model::Shape::kEllipse, {1, 1, 2, 2}, "0");
  ring.text = "captioned";
  model::AddSheet(drawing, "Frame", true);
  model::SheetModel& empty = model::AddSheet(drawing, "Details");
  model::AddLayer(empty, "0");
  // The index counts the background sheet too: 0 is the plan, 1 is "Frame", 2 is "Details".
  drawing.active_sheet = 2;
  return drawing;
}

// The opposite extreme to EveryKind: another document kind, one object of zero size, and no
// attribute sets, so the lists that hang from an object are empty.
model::Drawing SymbolWithoutSets() {
  model::Drawing drawing;
  drawing.kind = model::Kind::kSymbol;
  model::SheetModel& sheet = model::AddSheet(drawing, "Symbol");
  model::AddLayer(sheet, "0");
  model::AddObject(sheet, "s1", model::Shape::kRect, {0, 0, 0, 0}, "0");
  return drawing;
}

// Where two files' bytes first differ, with a little of each around it; ""
// when they are the same.
std::string FirstDifference(const std::string& floor, const std::string& program) {
  if (floor == program) return "";
  std::size_t at = 0;
  while (at < floor.size() && at < program.size() && floor[at] == program[at]) ++at;
  // Shows up to 40 bytes before the difference and 80 in all: a difference at byte 100 prints
  // bytes 60 to 139. If one text is a prefix of the other, the position is the shorter one's
  // length, so substr never starts past the end of either.
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "at byte " + std::to_string(at) + ": the floor writes \"" + floor.substr(from, 80) +
         "\", the program \"" + program.substr(from, 80) + "\"";
}

TEST(Floors, TheSaveFloorWritesTheBytesTheProgramWrites) {
  // The floor writes each number in its own shortest form; the program's
  // writer picks longer digits for a few (1e23 as 9.999999999999999e+22),
  // which the floor keeps as read: only those.
  struct Case {
    const char* what;
    // A function rather than a drawing, so each case builds its own inside the loop.
    model::Drawing (*make)();
    std::vector<std::string> kept_spellings;
  };
  const Case cases[] = {
      {"every kind of value, escapes, UTF-8, shapes and empty lists",
       EveryKind,
       {"9.999999999999999e+22"}},
      {"a symbol whose object has no sets", SymbolWithoutSets, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::DrawingFolder folder;
    const std::string saved = folder.PathOf("saved.tsq");
    substitute::WriteTsqFile(c.make(), saved);
    const floors::Drawing plain = floors::ReadDrawing(saved);
    // Numbers kept as read can sit in two places: the table of spellings by position, and the text
    // of a double attribute. Both are gathered, and the list must match exactly, so a floor that
    // kept more numbers as text, and so formatted fewer itself, would fail here.
    std::vector<std::string> kept;
    for (const auto& [position, spelling] : plain.spelled) kept.push_back(spelling);
    for (const floors::Attribute& attribute : plain.attributes) {
      if (attribute.kind == floors::ValueKind::kDouble && !attribute.text.empty()) {
        kept.push_back(attribute.text);
      }
    }
    EXPECT_EQ(kept, c.kept_spellings);
    const std::string program = folder.Read("saved.tsq");
    EXPECT_EQ(FirstDifference(floors::FormatDrawing(plain), program), "");
    // Streamed in small pieces, then saved through its own file write,
    // the floor's file is the same and reads back in the program.
    std::string pieces;
    // The callback appends the bytes at once, so no view is held after the call that passed it.
    floors::StreamDrawing(
        plain, [&](std::string_view bytes) { pieces += bytes; }, 64);
    EXPECT_EQ(FirstDifference(pieces, program), "");
    floors::SaveDrawing(plain, folder.PathOf("floor.tsq"));
    EXPECT_EQ(FirstDifference(folder.Read("floor.tsq"), program), "");
    EXPECT_EQ(FirstDifference(
                  substitute::FormatTsq(substitute::ReadTsqFile(folder.PathOf("floor.tsq")), "f"),
                  program),
              "");
  }
}

TEST(Floors, TheOpenFloorVisitsTheWholeFile) {
  testing_support::DrawingFolder folder;
  const std::string small =
      folder.Write("small.tsq", substitute::FormatTsq(SymbolWithoutSets(), "s"));
  const std::string large = folder.Write("large.tsq", substitute::FormatTsq(EveryKind(), "l"));
  // Only the order of the two results is checked, not their values: a walk that stopped early in
  // the large file could fall to the small file's result or below.
  EXPECT_GT(floors::WalkFile(large), floors::WalkFile(small));
  EXPECT_THROW(floors::WalkFile(folder.PathOf("missing.tsq")), std::runtime_error);
  // This file exists but ends in the middle of an object, so the error has to come from parsing,
  // unlike the missing file's.
  EXPECT_THROW(floors::ReadDrawing(folder.Write("broken.tsq", "{\"format\": ")),
               std::runtime_error);
  EXPECT_THROW(floors::ReadDrawing(folder.PathOf("missing.tsq")), std::runtime_error);
}

TEST(Floors, NamesAreDerivedAndNumberedAsTheCommandDoes) {
  const std::vector<std::string> targets = {"http://www.Example.com/site/1/index.html",
                                            "http://example.org",
                                            "file://C:\\Drawings\\Plans\\Plan1.TSQ",
                                            "file://plan.tsq",
                                            "HTTP://WWW.UPPER.COM/",
                                            "ftp://elsewhere/x",
                                            "",
                                            "http://www."};
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    EXPECT_EQ(floors::NameOfTarget(target), links::DeriveName(target));
  }
  // Only some of these end in a number in parentheses. The others have empty parentheses, a letter
  // inside, no closing one or text after it, and "(3)" is nothing but a suffix.
  const std::vector<std::string> names = {"plan",    "plan(2)", "plan(12)", "plan()", "(3)",
                                          "a(1)(2)", "ab(x3)",  "plan(2",   "",       "p(2)x"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(floors::WithoutNumber(name), links::StripNumberSuffix(name));
  }
}

TEST(Floors, TheStartFloorConvertsOldLinksAsTheCommandDoes) {
  // Two old links to pages of one site: the second name is numbered; the
  // old set goes, the new one comes last.
  model::Drawing drawing;
  model::SheetModel& sheet = model::AddSheet(drawing, "Plan");
  model::AddLayer(sheet, "0");
  // The old set's name also serves as the object's id, which lets the loop after the walk look up
  // each object's old set by its id.
  for (const char* old_set : {"Hyperlinks", "Tessaro"}) {
    model::ObjectModel& object =
        model::AddObject(sheet, old_set, model::Shape::kRect, {0, 0, 1, 1}, "0");
    // A set that the conversion must leave alone. It stays in the object's chain, so the new set
    // has something to come after.
    model::AddAttributeSet(object, "Kept");
    model::AttributeSetModel& old = model::AddAttributeSet(object, old_set);
    model::AddAttribute(old, "L1", 8, std::string("http://www.site.com/a"));
    model::AddAttribute(old, "L2", 8, std::string("http://site.com/b"));
    // A value that is not a string: its link is expected under the name "7", taken from the
    // number's text.
    model::AddAttribute(old, "L3", 3, std::int32_t{7});
  }
  testing_support::DrawingFolder folder;
  substitute::WriteTsqFile(drawing, folder.PathOf("old.tsq"));
  floors::Drawing plain = floors::ReadDrawing(folder.PathOf("old.tsq"));
  // Converts the sheet in place; all the checks below read the changed data.
  floors::StartWalk(plain, plain.sheets[0]);
  for (const floors::Object& object : plain.objects) {
    const std::string& id = floors::IdOf(plain, object);
    SCOPED_TRACE(id);
    EXPECT_EQ(floors::FindSet(plain, object, id), floors::kNone);
    const std::int32_t links = floors::FindSet(plain, object, floors::kLinkSet);
    // Stops the test when the set is missing, since the index is used to reach into the sets right
    // after.
    ASSERT_NE(links, floors::kNone);
    EXPECT_EQ(plain.sets[links].next, floors::kNone);
    std::vector<std::string> stored;
    // A set's attributes lie next to each other, from its first index on for its count.
    for (std::uint32_t i = 0; i < plain.sets[links].count; ++i) {
      stored.push_back(plain.attributes[plain.sets[links].first + i].name);
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"site.com<DEFAULT>", "site.com(2)", "7"}));
  }
  floors::Feedback feedback;
  feedback.current = &plain.objects[0];
  floors::Tick(plain, feedback);
  // The tooltip is the first link's name without its "<DEFAULT>" marker.
  EXPECT_EQ(feedback.tooltip, "site.com");
  EXPECT_EQ(feedback.target, "http://www.site.com/a");
  // The number asked for is dropped first. "site.com" is taken, by the link with the marker, and
  // so is "site.com(2)", which makes 3 the first free number although 5 was asked for.
  EXPECT_EQ(floors::UniqueName(plain, plain.objects[1], "site.com(5)"), "site.com(3)");
}

TEST(Floors, TheGridFindsTheObjectTheHostFinds) {
  // Random drawings of every shape, some on a hidden layer, some spanning
  // the whole sheet; points on corners and edges as well as anywhere.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-50.0, 50.0);
  std::uniform_real_distribution<double> size(0.0, 12.0);
  // One generator runs through all the rounds, so a failure in round 12 comes back only when the
  // rounds before it run too.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    model::Drawing drawing;
    model::SheetModel& sheet = model::AddSheet(drawing, "Plan");
    model::AddLayer(sheet, "0");
    model::AddLayer(sheet, "Hidden", false);
    for (int i = 0; i < 300; ++i) {
      // Whole coordinates make edges and corners coincide with the whole-numbered points tried
      // below, and a size under 0.5 rounds to zero, giving flat or empty shapes.
      const double x = std::round(place(random)), y = std::round(place(random));
      const double w = std::round(size(random)), h = std::round(size(random));
      // The cast relies on the shapes having the values 0 to 4.
      const auto shape = static_cast<model::Shape>(i % 5);
      // Position and size serve for the shapes not handled below; a line takes its two end points
      // and a polygon its corners, here a triangle.
      model::Geometry geometry = {x, y, w, h};
      if (shape == model::Shape::kLine) geometry = {x, y, x + w, y - h};
      if (shape == model::Shape::kPolygon) geometry = {x, y, x + w, y, x + w / 2, y + h};
      if (i == 150) geometry = {-60, -60, 120, 120};
      // Since 5 and 7 share no factor, each shape turns up on the hidden layer as well as on the
      // visible one.
      model::AddObject(sheet, "o" + std::to_string(i), shape, geometry,
                       i % 7 == 0 ? "Hidden" : "0");
    }
    testing_support::DrawingFolder folder;
    substitute::WriteTsqFile(drawing, folder.PathOf("grid.tsq"));
    const floors::Drawing plain = floors::ReadDrawing(folder.PathOf("grid.tsq"));
    // The grid is built from the saved file and the index from the model in memory, so a
    // coordinate changed by saving or reading could show up as a difference too.
    const floors::Grid grid(plain, plain.sheets[0]);
    const substitute::HitIndex index(sheet);
    // Reaches two units beyond the large object's edges at -60 and 60, so that some points can
    // miss everything.
    std::uniform_int_distribution<int> whole(-62, 62);
    for (int point = 0; point < 400; ++point) {
      const double x = point % 2 == 0 ? whole(random) : place(random);
      const double y = point % 2 == 0 ? whole(random) : place(random);
      const model::ObjectModel* expected = index.TopmostAt(sheet, x, y);
      const floors::Object* found = grid.TopmostAt(x, y);
      // The two results are of different types, so they are compared by id. An empty text stands
      // for no object, which cannot be confused with an id because these all start with "o".
      ASSERT_EQ(found == nullptr ? "" : floors::IdOf(plain, *found),
                expected == nullptr ? "" : expected->id)
          << "at " << x << ", " << y;
    }
  }
}

}  // namespace
