// SPDX-License-Identifier: Apache-2.0
#include "substitute/tsq_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "host/error.h"
#include "substitute/host.h"
#include "support/drawing_folder.h"

namespace {

using namespace substitute;
using namespace substitute::model;
using testing_support::DrawingFolder;

// A drawing that uses every part of the format.
Drawing RichDrawing() {
  Drawing drawing;
  // kValidFile has the kind "drawing", so between them the tests load both kinds.
  drawing.kind = Kind::kSymbol;
  SheetModel& plan = AddSheet(drawing, "Plan");
  AddLayer(plan, "walls");
  AddLayer(plan, "notes", false);
  ObjectModel& door = AddObject(plan, "door", Shape::kRect, {1.5, -2, 10, 0.1}, "walls");
  // Sets and attributes deliberately not in alphabetical order.
  AttributeSetModel& links = AddAttributeSet(door, "_Hyperlinks");
  // The space, the letter outside ASCII and the address marks must come back as they were.
  AddAttribute(links, "z<DEFAULT>", 8, std::string("file:///a b/ü.tsq!Plan"));
  AddAttribute(links, "a", 8, std::string());
  AttributeSetModel& values = AddAttributeSet(door, "Values");
  // The number after the name is stored as the attribute's type, apart from the value, and
  // ExpectSameDrawing compares the two separately.
  AddAttribute(values, "empty", 0);
  AddAttribute(values, "yes", 11, true);
  AddAttribute(values, "no", 11, false);
  // The two ends of the 32-bit range must load; 2147483648, one above this value, is among the
  // refusals below.
  AddAttribute(values, "int max", 3, std::numeric_limits<std::int32_t>::max());
  AddAttribute(values, "int min", 3, std::numeric_limits<std::int32_t>::min());
  // A double without a fraction must not come back as an integer: SameValue compares which
  // alternative the variant holds before it compares numbers.
  AddAttribute(values, "whole double", 5, 2.0);
  // One third has no finite binary or decimal form, so the text needs enough digits to read back
  // as the same double.
  AddAttribute(values, "third", 5, 1.0 / 3.0);
  // Since -0.0 == 0.0, a lost sign shows up only through the signbit check in SameValue.
  AddAttribute(values, "negative zero", 5, -0.0);
  // JSON has no number for the infinities or NaN, so these three values need a spelling of their
  // own in the file.
  AddAttribute(values, "infinity", 5, std::numeric_limits<double>::infinity());
  AddAttribute(values, "minus infinity", 5, -std::numeric_limits<double>::infinity());
  AddAttribute(values, "nan", 5, std::numeric_limits<double>::quiet_NaN());
  // Text made of digits must stay text and not turn into a number.
  AddAttribute(values, "number-like text", 8, std::string("42"));
  AddAttributeSet(door, "Empty set");
  // The line break and the quotation marks have to be escaped in JSON and unescaped again on
  // reading.
  AddObject(plan, "label", Shape::kText, {0, 0, 4, 1}, "notes").text = "Hall\n\"main\"";
  AddObject(plan, "wall", Shape::kLine, {0, 0, 100, 0}, "walls");
  AddObject(plan, "room", Shape::kPolygon, {0, 0, 10, 0, 10, 10, 0, 10}, "walls");
  SheetModel& frame = AddSheet(drawing, "Frame", true);
  AddLayer(frame, "0");
  AddObject(frame, "border", Shape::kEllipse, {0, 0, 297, 210}, "0");
  // Index 1 is the background sheet "Frame", the last of the two, so falling back to the first
  // sheet would be noticed.
  drawing.active_sheet = 1;
  return drawing;
}

// Variants compare NaN unequal; this compares by type and bits of meaning.
bool SameValue(const host::Variant& a, const host::Variant& b) {
  // An int32 2 and a double 2.0 differ here although the numbers are equal. Past this line both
  // hold the same alternative, so the std::get below cannot throw.
  if (a.index() != b.index()) return false;
  if (const double* x = std::get_if<double>(&a)) {
    const double y = std::get<double>(b);
    // NaN matches any other NaN; its sign and payload are not compared.
    if (std::isnan(*x)) return std::isnan(y);
    // The comparison alone takes 0.0 and -0.0 as equal; signbit tells them apart.
    return *x == y && std::signbit(*x) == std::signbit(y);
  }
  return a == b;
}

// Walks both drawings in step, from sheets down to attributes, and compares by position, so a
// changed order fails as well as a changed value. Sizes are asserted before each loop because the
// loops index both sides by the expected count. A failed ASSERT leaves this function but not the
// test that called it. A field added to the model has to be added here too, or its loss on the way
// through a file goes unnoticed.
void ExpectSameDrawing(const Drawing& expected, const Drawing& actual) {
  EXPECT_EQ(expected.kind, actual.kind);
  EXPECT_EQ(expected.active_sheet, actual.active_sheet);
  ASSERT_EQ(expected.sheets.size(), actual.sheets.size());
  for (std::size_t s = 0; s < expected.sheets.size(); ++s) {
    const SheetModel& es = *expected.sheets[s];
    const SheetModel& as = *actual.sheets[s];
    // Names the sheet in failures reported further in, where the indexes alone would say little.
    SCOPED_TRACE("sheet " + es.name);
    EXPECT_EQ(es.name, as.name);
    EXPECT_EQ(es.background, as.background);
    ASSERT_EQ(es.layers.size(), as.layers.size());
    for (std::size_t l = 0; l < es.layers.size(); ++l) {
      EXPECT_EQ(es.layers[l].name, as.layers[l].name);
      EXPECT_EQ(es.layers[l].displayed, as.layers[l].displayed);
    }
    ASSERT_EQ(es.objects.size(), as.objects.size());
    for (std::size_t o = 0; o < es.objects.size(); ++o) {
      const ObjectModel& eo = *es.objects[o];
      const ObjectModel& ao = *as.objects[o];
      SCOPED_TRACE("object " + eo.id);
      EXPECT_EQ(eo.id, ao.id);
      EXPECT_EQ(eo.shape, ao.shape);
      EXPECT_EQ(eo.geometry, ao.geometry);
      EXPECT_EQ(eo.layer, ao.layer);
      EXPECT_EQ(eo.text, ao.text);
      ASSERT_EQ(eo.attribute_sets.size(), ao.attribute_sets.size());
      for (std::size_t i = 0; i < eo.attribute_sets.size(); ++i) {
        const AttributeSetModel& eset = eo.attribute_sets[i];
        const AttributeSetModel& aset = ao.attribute_sets[i];
        EXPECT_EQ(eset.name, aset.name);
        ASSERT_EQ(eset.attributes.size(), aset.attributes.size());
        for (std::size_t a = 0; a < eset.attributes.size(); ++a) {
          SCOPED_TRACE("attribute " + eset.attributes[a].name);
          EXPECT_EQ(eset.attributes[a].name, aset.attributes[a].name);
          EXPECT_EQ(eset.attributes[a].type, aset.attributes[a].type);
          // EXPECT_EQ on the variants would fail for the NaN attribute even when it was kept.
          EXPECT_TRUE(SameValue(eset.attributes[a].value, aset.attributes[a].value));
        }
      }
    }
  }
}

// Takes RichDrawing through a file and back and compares the models, then formats the loaded
// drawing again and compares that text with the bytes on disk.
TEST(TsqFile, RoundTripKeepsEveryValueTypeAndTheStoredOrder) {
  DrawingFolder folder;
  const Drawing original = RichDrawing();
  const std::string path = folder.PathOf("rich.sym");
  WriteTsqFile(original, path);
  const Drawing loaded = ReadTsqFile(path);
  ExpectSameDrawing(original, loaded);
  // Writing what was read gives the same bytes: nothing drifts on resave.
  EXPECT_EQ(FormatTsq(loaded, path), folder.Read("rich.sym"));
}

// A valid file in which one piece of text is replaced, and what the refusal
// must name.
struct Refusal {
  // Labels the case in the trace of a failure.
  const char* what;
  // The first place in kValidFile where this text occurs is the one replaced, so it has to be long
  // enough to reach the place meant.
  const char* from;
  const char* to;
  const char* place;  // expected in the message after the file name
};

// The base text that the refusals edit by exact match: a change of spacing, order or wording here
// can make their search text miss or hit an earlier place. For example, "layer": "0" followed by a
// closing brace and a comma occurs only in object o1, because o2 goes on with its attribute sets.
// Sheet A stands first with an empty object list, so edits to the first such list fall on
// sheets[0].
constexpr char kValidFile[] = R"({
  "format": "tsq",
  "version": 1,
  "kind": "drawing",
  "active_sheet": 0,
  "sheets": [
    {"name": "A", "layers": [{"name": "0"}], "objects": []},
    {"name": "B", "background": true, "layers": [{"name": "0", "displayed": false}],
     "objects": [
       {"id": "o1", "shape": "rect", "geometry": [0, 0, 1, 1], "layer": "0"},
       {"id": "o2", "shape": "line", "geometry": [0, 0, 1, 1], "layer": "0",
        "attribute_sets": [{"name": "S", "attributes": [
          {"name": "n", "type": 3, "value": {"int32": 7}}]}]}
     ]}
  ]
})";

// Each row makes one edit to kValidFile and gives a piece of the message expected for it. The
// piece may start in the middle of the path, as ".attributes[0]" does, since it is searched for
// anywhere in the message. Some rows sit right at a limit: 2147483648 is one more than the largest
// int32, and -1.0000000000000002e15 lies just 0.2 beyond the bound, which a double can still tell
// apart because its steps there are 0.125.
const Refusal kRefusals[] = {
    {"unknown version", R"("version": 1)", R"("version": 2)", ": version: unsupported version 2"},
    {"wrong format marker", R"("format": "tsq")", R"("format": "svg")",
     ": format: expected \"tsq\""},
    {"misspelt field", R"({"name": "A", "layers")", R"({"name": "A", "layrs")",
     ": sheets[0].layrs: unknown field"},
    {"layer of the wrong type", R"("geometry": [0, 0, 1, 1], "layer": "0"},)",
     R"("geometry": [0, 0, 1, 1], "layer": 0},)",
     ": sheets[1].objects[0].layer: expected a string"},
    {"object missing its layer", R"("geometry": [0, 0, 1, 1], "layer": "0"},)",
     R"("geometry": [0, 0, 1, 1]},)", ": sheets[1].objects[0].layer: missing required field"},
    {"layer the sheet lacks", R"("geometry": [0, 0, 1, 1], "layer": "0"},)",
     R"("geometry": [0, 0, 1, 1], "layer": "walls"},)",
     ": sheets[1].objects[0].layer: the sheet has no layer \"walls\""},
    {"value type unknown", R"({"int32": 7})", R"({"long": 7})",
     ": sheets[1].objects[1].attribute_sets[0].attributes[0].value.long: unknown value type"},
    {"int32 out of range", R"({"int32": 7})", R"({"int32": 2147483648})",
     ".attributes[0].value.int32: number out of the 32-bit range"},
    {"int32 given a fraction", R"({"int32": 7})", R"({"int32": 7.5})",
     ".attributes[0].value.int32: expected an integer"},
    {"bare value without its type", R"({"int32": 7})", "7", ".attributes[0].value: expected null"},
    {"Boolean as text", R"("background": true)", R"("background": "true")",
     ": sheets[1].background: expected a Boolean"},
    {"geometry too short", R"("geometry": [0, 0, 1, 1], "layer": "0"},)",
     R"("geometry": [0, 0, 1], "layer": "0"},)", ": sheets[1].objects[0].geometry: a rect needs 4"},
    // Geometry near the largest double loads, and then its extents and hit
    // tests overflow: it is refused at the number.
    {"size near the largest double", R"("geometry": [0, 0, 1, 1], "layer": "0"},)",
     R"("geometry": [0, 0, 1.7e308, 1], "layer": "0"},)",
     ": sheets[1].objects[0].geometry[2]: number out of range: coordinates and sizes lie between "
     "-1e15 and 1e15"},
    {"coordinate just beyond the bound", R"("line", "geometry": [0, 0, 1, 1])",
     R"("line", "geometry": [0, 0, 1, -1.0000000000000002e15])",
     ": sheets[1].objects[1].geometry[3]: number out of range"},
    {"unknown shape", R"("shape": "rect")", R"("shape": "star")", ": sheets[1].objects[0].shape"},
    {"duplicate id", R"("id": "o2")", R"("id": "o1")",
     ": sheets[1].objects[1].id: duplicate object id"},
    // The id is checked once its object is read; a repeated id still comes
    // before a fault that follows it in the object.
    {"duplicate id before a bad shape", R"("id": "o2", "shape": "line")",
     R"("id": "o1", "shape": "star")", ": sheets[1].objects[1].id: duplicate object id \"o1\""},
    // Strings without escapes are taken as the file spells them; what the
    // JSON forbids in them is still refused.
    {"id holding a tab", R"("id": "o1")", "\"id\": \"o\t1\"", "not valid JSON: control character"},
    {"id not UTF-8", R"("id": "o1")", "\"id\": \"o\xC3(1\"", "not valid JSON: invalid UTF-8"},
    {"layer name with a bad escape", R"("layer": "0"},)", R"("layer": "\q"},)", "not valid JSON"},
    {"active sheet out of range", R"("active_sheet": 0)", R"("active_sheet": 2)", ": active_sheet"},
    {"active sheet beyond every integer", R"("active_sheet": 0)",
     R"("active_sheet": 99999999999999999999999)", ": active_sheet: number out of range"},
    {"int32 beyond every integer", R"({"int32": 7})", R"({"int32": -99999999999999999999999})",
     ".attributes[0].value.int32: number out of the 32-bit range"},
    {"type with an exponent", R"("type": 3)", R"("type": 3e0)",
     ".attributes[0].type: expected an integer, found a number with a fraction or exponent"},
    // A repeated key would silently replace what came before it.
    {"repeated top-level key", R"("kind": "drawing")", R"("kind": "drawing", "kind": "symbol")",
     ": kind: duplicate field"},
    {"repeated sheet key", R"("objects": []})", R"("objects": [], "objects": []})",
     ": sheets[0].objects: duplicate field"},
    {"repeated layer key", R"({"name": "0", "displayed": false})",
     R"({"name": "0", "displayed": false, "displayed": true})",
     ": sheets[1].layers[0].displayed: duplicate field"},
    {"repeated object key", R"({"id": "o1",)", R"({"id": "o1", "id": "o3",)",
     ": sheets[1].objects[0].id: duplicate field"},
    {"repeated key, once spelled with escapes", R"({"id": "o1",)",
     R"({"id": "o1", "\u0069d": "o3",)", ": sheets[1].objects[0].id: duplicate field"},
    {"unknown key spelled with escapes", R"({"name": "A", "layers")",
     R"({"name": "A", "l\u0061yrs")", ": sheets[0].layrs: unknown field"},
    {"repeated attribute key", R"("type": 3,)", R"("type": 3, "type": 3,)",
     ".attributes[0].type: duplicate field"},
    {"repeated value tag", R"({"int32": 7})", R"({"int32": 7, "int32": 8})",
     ".attributes[0].value: expected null or an object with one of"},
};

// Shows first that the unedited text loads, so that a refusal can be put down to the edit of its
// row. It then shows that the bounds for coordinates belong to the accepted range, and runs
// through the refusals.
TEST(TsqFile, RefusesAnInvalidFileNamingTheFileAndThePlace) {
  ASSERT_NO_THROW(ParseTsq(kValidFile, "valid.tsq"));
  std::string at_the_bounds = kValidFile;
  // The 12 characters are the length of the text searched for; its first occurrence is the
  // geometry of o1, the rect on the second sheet.
  at_the_bounds.replace(at_the_bounds.find("[0, 0, 1, 1]"), 12, "[-1e15, 1e15, 1e15, 0]");
  EXPECT_EQ(ParseTsq(at_the_bounds, "bounds.tsq").sheets[1]->objects[0]->geometry,
            (Geometry{-1e15, 1e15, 1e15, 0}));
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(refusal.what);
    std::string text = kValidFile;
    const auto at = text.find(refusal.from);
    // Without a match the row would prove nothing about its fault, so the test stops here. A
    // failure at this point also leaves the later rows unrun.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(refusal.from).size(), refusal.to);
    try {
      // The text is handed over in memory; the path given with it is what the message has to begin
      // with.
      ParseTsq(text, "/drawings/bad.tsq");
      // Unlike FAIL, this does not leave the test, so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), kErrInvalidFileFormat);
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // test for a prefix.
      EXPECT_EQ(error.Description().rfind("/drawings/bad.tsq", 0), 0u) << error.Description();
      EXPECT_NE(error.Description().find(refusal.place), std::string::npos) << error.Description();
    }
  }
}

// Messages are compared from their first character, so a row fixes both the file name and which of
// several faults is reported. Bytes are counted from 1: in the last row the second comma of
// "[1,,2]" is byte 32, and it is reported ahead of the wrong format. Empty text counts as a syntax
// error and is named by a byte position too.
TEST(TsqFile, RefusesFilesThatAreNotDrawingsAtAll) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[]", "x.tsq: (top level): expected an object, found an array"},
      {R"({"version": 1})", "x.tsq: format: missing"},
      {R"({"format": "tsq"})", "x.tsq: version: missing required field"},
      {R"({"format": "tsq", "version": 1, "kind": "drawing", "sheets": []})",
       "x.tsq: sheets: a drawing needs at least one sheet"},
      {R"({"format": "tsq", "version": 1, "sheets": [{}]})", "x.tsq: kind: missing required field"},
      {"", "x.tsq: byte "},
      // What the file is comes first, wherever its fields stand.
      {R"({"sheets": [{"bad": 1}], "format": "tsq", "version": 2})",
       "x.tsq: version: unsupported version 2 (this program reads version 1)"},
      {R"({"sheets": [{}], "kind": "drawing", "version": 1, "format": "svg"})",
       "x.tsq: format: expected \"tsq\""},
      {R"({"sheets": [{}], "version": 1, "format": "tsq"})", "x.tsq: kind: missing required field"},
      // A syntax error anywhere comes before any other fault.
      {R"({"format": "svg", "sheets": [1,,2]})",
       "x.tsq: byte 32 (line 1, column 32): not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseTsq(c.text, "x.tsq");
      ADD_FAILURE() << "accepted";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), kErrInvalidFileFormat);
      EXPECT_EQ(error.Description().rfind(c.message, 0), 0u) << error.Description();
    }
  }
}

TEST(TsqFile, KeysSpelledWithEscapesAreTheFormatsNames) {
  std::string text = kValidFile;
  for (const auto& [plain, escaped] : {std::pair{"\"id\"", "\"\\u0069d\""},
                                       {"\"attribute_sets\"", "\"attribute\\u005fsets\""},
                                       {"\"format\"", "\"\\u0066ormat\""},
                                       {"\"value\"", "\"valu\\u0065\""},
                                       {"\"int32\"", "\"int\\u00332\""}}) {
    // The search resumes at the place just replaced. That ends only because no escaped spelling
    // contains its plain one.
    for (auto at = text.find(plain); at != std::string::npos; at = text.find(plain, at)) {
      text.replace(at, std::string(plain).size(), escaped);
    }
  }
  ExpectSameDrawing(ParseTsq(kValidFile, "plain.tsq"), ParseTsq(text, "escaped.tsq"));
}

TEST(TsqFile, ARepeatedIdIsFoundAmongManyObjects) {
  // Enough objects for the set of ids to grow several times.
  Drawing drawing;
  SheetModel& sheet = AddSheet(drawing, "S");
  AddLayer(sheet, "0");
  // The ids run from "o0" to "o4999", all different.
  for (int i = 0; i < 5000; ++i)
    AddObject(sheet, "o" + std::to_string(i), Shape::kRect, {0, 0, 1, 1}, "0");
  const std::string distinct = FormatTsq(drawing, "many.tsq");
  EXPECT_EQ(ParseTsq(distinct, "many.tsq").sheets[0]->objects.size(), 5000u);
  // The id already belongs to object 4321. The new object gets index 5000, and the message must
  // blame this later one.
  AddObject(sheet, "o4321", Shape::kRect, {0, 0, 1, 1}, "0");
  try {
    // Neither AddObject nor FormatTsq objects to the repeated id; the refusal comes from reading
    // the text.
    ParseTsq(FormatTsq(drawing, "many.tsq"), "many.tsq");
    FAIL() << "accepted";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Description(),
              "many.tsq: sheets[0].objects[5000].id: duplicate object id \"o4321\"");
  }
}

TEST(TsqFile, ASyntaxErrorIsNamedByByteLineAndColumn) {
  // The first 60 bytes end two spaces into the line after "kind", so the text stops behind a comma
  // with the object still open.
  const std::string truncated = std::string(kValidFile).substr(0, 60);
  try {
    ParseTsq(truncated, "cut.tsq");
    FAIL() << "accepted";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), kErrInvalidFileFormat);
    EXPECT_EQ(error.Description().rfind("cut.tsq: byte ", 0), 0u) << error.Description();
    EXPECT_NE(error.Description().find("not valid JSON"), std::string::npos);
    EXPECT_NE(error.Description().find("unexpected end of input"), std::string::npos);
  }
  try {
    ParseTsq("{\"format\": \"tsq\",\n \"version\": 1,,}", "comma.tsq");
    FAIL() << "accepted";
  } catch (const host::Error& error) {
    EXPECT_NE(error.Description().find("comma.tsq: byte 33 (line 2, column 15): not valid JSON"),
              std::string::npos)
        << error.Description();
  }
}

// Fixes the position and the wording for each kind of syntax error. The position is the byte at
// which the text can no longer be right: in {"a": 01} the 0 is a complete number, so the 1 at byte
// 8 is the fault. Where the input ends too soon it is one past the last byte, 12 for a text of 11
// bytes. A lone surrogate is reported behind its escape, at byte 14 in both rows. Columns count
// bytes, not characters.
TEST(TsqFile, SyntaxErrorsAreNamedWithWhatIsWrongThere) {
  const struct Case {
    const char* text;
    // Only the start of the message, so that the rest of the wording may change.
    const char* message;
  } cases[] = {
      {R"({"a" 1})",
       "s.tsq: byte 6 (line 1, column 6): not valid JSON: unexpected '1'; expected ':'"},
      {"[1] 2", "s.tsq: byte 5 (line 1, column 5): not valid JSON: unexpected '2' after the end"},
      {R"({"a": 01})",
       "s.tsq: byte 8 (line 1, column 8): not valid JSON: unexpected '1'; expected ','"},
      {"{\"a\": \"x\ty\"}", "s.tsq: byte 9 (line 1, column 9): not valid JSON: control character"},
      {"{\"a\":\n \"\xC3(\"}", "s.tsq: byte 10 (line 2, column 4): not valid JSON: invalid UTF-8"},
      {R"({"a": "\udc00"})", "s.tsq: byte 14 (line 1, column 14): not valid JSON: a low surrogate"},
      {R"({"a": "\ud800x"})",
       "s.tsq: byte 14 (line 1, column 14): not valid JSON: a high surrogate"},
      {R"({"a": "\q"})", "s.tsq: byte 9 (line 1, column 9): not valid JSON: invalid escape \\q"},
      {R"({"a": tru})",
       "s.tsq: byte 10 (line 1, column 10): not valid JSON: unexpected '}' in 'true'"},
      {"{\"a\": [1, 2",
       "s.tsq: byte 12 (line 1, column 12): not valid JSON: unexpected end of input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseTsq(c.text, "s.tsq");
      ADD_FAILURE() << "accepted";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), kErrInvalidFileFormat);
      EXPECT_EQ(error.Description().rfind(c.message, 0), 0u) << error.Description();
    }
  }
  // A byte-order mark before the document is no fault; nothing may follow it.
  EXPECT_NO_THROW(ParseTsq("\xEF\xBB\xBF" + std::string(kValidFile), "bom.tsq"));
  EXPECT_THROW(ParseTsq(std::string(kValidFile) + " {}", "more.tsq"), host::Error);
}

TEST(TsqFile, ANumberBeyondTheRangeOfADoubleIsRefusedAtItsPlaceAndCut) {
  // A coordinate written as 1e400 would overflow; the file is refused like
  // any other malformed file, at the number's first byte, and a long
  // number is not quoted back whole.
  const std::string nines(1000, '9');
  // The third row shows the cut: 32 digits are quoted, followed by the full length. In the fourth,
  // 1000 nines with the exponent -700 make about 1e300, which fits a double, so the fault is the
  // number after it, at byte 4 + 1000 + 7 + 2 + 1 = 1014. That number's exponent is itself too
  // large for a 64-bit integer, and its 22 characters are quoted whole.
  const struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"[0,\n  1e400]",
       "x.tsq: byte 7 (line 2, column 3): not valid JSON: number overflow parsing '1e400'"},
      {R"({"a": -1.5E+400})",
       "x.tsq: byte 7 (line 1, column 7): not valid JSON: number overflow parsing '-1.5E+400'"},
      {"[" + nines + "]",
       "x.tsq: byte 2 (line 1, column 2): not valid JSON: number overflow parsing '" +
           std::string(32, '9') + "...' (1000 characters)"},
      {"[1, " + nines + ".5e-700, 1e99999999999999999999]",
       "x.tsq: byte 1014 (line 1, column 1014): not valid JSON: number overflow parsing "
       "'1e99999999999999999999'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ParseTsq(c.text, "x.tsq");
      ADD_FAILURE() << "accepted";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), kErrInvalidFileFormat);
      // Compared as a whole, unlike in the tests above, so that nothing can follow the shortened
      // quotation unnoticed.
      EXPECT_EQ(error.Description(), c.message);
    }
  }
  // Long numbers within the range, and one too small that reads as zero,
  // are no fault.
  std::string text = kValidFile;
  // Four numbers for one rect: 1e-400 and 1e-999 are too small for a double and read as 0, 1
  // followed by a thousand nines after the point rounds to 2, and the last is a plain 2.
  const std::string small = "1e-400, 0." + std::string(998, '0') + "1, 1." + nines + ", 2";
  text.replace(text.find("[0, 0, 1, 1]"), 12, "[" + small + "]");
  const Drawing drawing = ParseTsq(text, "long.tsq");
  EXPECT_EQ(drawing.sheets[1]->objects[0]->geometry, (Geometry{0, 0, 2, 2}));
}

// The same JSON with the members of every object in reverse order.
nlohmann::ordered_json Reversed(const nlohmann::ordered_json& value) {
  // The elements of an array keep their order, since the order of sheets, layers and objects is
  // part of the drawing; only the members inside them are turned round.
  if (value.is_array()) {
    nlohmann::ordered_json result = nlohmann::ordered_json::array();
    for (const auto& element : value) result.push_back(Reversed(element));
    return result;
  }
  if (!value.is_object()) return value;
  nlohmann::ordered_json result = nlohmann::ordered_json::object();
  // An ordered_json keeps members in the order they were inserted, so filling the result from the
  // last key to the first reverses them. A plain nlohmann::json would sort them by name.
  std::vector<std::string> keys;
  for (const auto& item : value.items()) keys.push_back(item.key());
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) result[*key] = Reversed(value[*key]);
  return result;
}

// Loads a drawing whose members stand in reverse order at every level and expects the same model,
// then checks that a layer name the sheet lacks is still found out.
TEST(TsqFile, FieldsMayComeInAnyOrder) {
  const Drawing original = RichDrawing();
  // Indented output also puts a space after each colon, which the search for the layer text below
  // relies on.
  const std::string reversed =
      Reversed(nlohmann::ordered_json::parse(FormatTsq(original, "r.sym"))).dump(1);
  // Makes sure the reversal took effect; with "format" still in front the test would show nothing
  // new.
  ASSERT_LT(reversed.find("\"sheets\""), reversed.find("\"format\""));
  ExpectSameDrawing(original, ParseTsq(reversed, "r.sym"));

  // Objects listed before their sheet's layers are still checked against them.
  std::string wrong_layer = reversed;
  // The first match is the layer of "door", object 0 of sheet 0. Both spellings are 16 characters
  // long.
  wrong_layer.replace(wrong_layer.find(R"("layer": "walls")"), 16, R"("layer": "roofs")");
  try {
    ParseTsq(wrong_layer, "r.sym");
    FAIL() << "accepted";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Description(),
              "r.sym: sheets[0].objects[0].layer: the sheet has no layer \"roofs\"");
  }
}

// The reader gives back the memory of the bytes of a large file it has
// passed; a fault found late is still named from the whole text, as the
// same text in memory names it.
TEST(TsqFile, ALargeFileReadsAsItsTextAndItsLateFaultsAreNamedFromTheWholeText) {
  // Some 10 MB: more than the reader holds on to behind where it reads.
  Drawing drawing;
  SheetModel& sheet = AddSheet(drawing, "S");
  AddLayer(sheet, "0");
  for (int i = 0; i < 80000; ++i) {
    AddObject(sheet, "object number " + std::to_string(i), Shape::kRect, {0, 0, 1, 1}, "0");
  }
  // Formatted before the repeated id is added, so this text has 80000 different ids and loads.
  const std::string valid = FormatTsq(drawing, "big.tsq");
  // Guards the size the test depends on: if the format became more compact and the text fell to 8
  // MiB or less, the number of objects would have to grow.
  ASSERT_GT(valid.size(), std::size_t{8} << 20);
  // Repeats the id of object 12 at the far end, which the reader can notice only after going
  // through the whole list.
  AddObject(sheet, "object number 12", Shape::kRect, {0, 0, 1, 1}, "0");
  const std::string repeated_id = FormatTsq(drawing, "big.tsq");
  std::string stray_comma = valid;
  // Searching from the end puts the comma into the last object, far behind the start of the text.
  stray_comma.insert(valid.rfind("\"layer\""), ",");
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"a repeated id at the end", repeated_id},
      {"a stray comma in the last object", stray_comma},
      {"text after the drawing", valid + " {}"},
  };
  DrawingFolder folder;
  const std::string path = folder.PathOf("big.tsq");
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before it is read.
  std::ofstream(path, std::ios::binary) << valid;
  ExpectSameDrawing(ParseTsq(valid, path), ReadTsqFile(path));
  // For each fault the message from parsing in memory becomes the expected one, and reading the
  // same bytes from disk must give it word for word, byte position included.
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    std::string expected;
    try {
      // Given the same path as the file, so that the two messages can be equal.
      ParseTsq(c.text, path);
      ADD_FAILURE() << c.what << ": accepted in memory";
    } catch (const host::Error& error) {
      expected = error.Description();
    }
    try {
      ReadTsqFile(path);
      ADD_FAILURE() << c.what << ": read";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), kErrInvalidFileFormat) << c.what;
      EXPECT_EQ(error.Description(), expected) << c.what;
    }
  }
}

TEST(TsqFile, AFileLargerThanTheCapIsRefusedUnread) {
  DrawingFolder folder;
  const std::string path = folder.PathOf("huge.tsq");
  { std::ofstream create(path); }
  std::filesystem::resize_file(path, kMaxTsqFileBytes + 1);  // sparse: takes no disk
  try {
    ReadTsqFile(path);
    FAIL() << "read";
  } catch (const host::Error& error) {
    // An access error and not a format error: the size alone decides, whatever the file holds.
    EXPECT_EQ(error.Number(), kErrFileAccess);
    // The message spells out both numbers: 1073741824 is 2 to the power of 30, and the file is one
    // byte longer. A change of kMaxTsqFileBytes has to be followed here.
    EXPECT_EQ(error.Description(), "cannot read " + path +
                                       ": it is 1073741825 bytes, more than the " +
                                       "1073741824 this program reads");
  }
}

TEST(TsqFile, AMissingFileIsErrorFiftyThree) {
  DrawingFolder folder;
  try {
    ReadTsqFile(folder.PathOf("absent.tsq"));
    FAIL() << "read";
  } catch (const host::Error& error) {
    // This constant belongs to the host namespace, unlike the two error numbers used in the other
    // tests of drawing files.
    EXPECT_EQ(error.Number(), host::kErrFileNotFound);
    EXPECT_NE(error.Description().find(folder.PathOf("absent.tsq")), std::string::npos);
  }
}

TEST(TsqFile, APathWithANulCharacterNamesNoFile) {
  // Cut at the NUL, the name would be that of another file.
  DrawingFolder folder;
  const std::string path = folder.PathOf("plan.tsq");
  // The file has to exist: a name cut at the NUL would then open it, and the test would notice.
  WriteTsqFile(RichDrawing(), path);
  try {
    // The NUL is added as a string of length one, because appending a literal would stop at the
    // NUL and add nothing.
    ReadTsqFile(path + std::string(1, '\0') + "x.tsq");
    FAIL() << "read";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), host::kErrFileNotFound);
  }
  substitute::Host host;
  auto open = host.OpenDocument(path);
  // With plan.tsq already open, a name cut at the NUL would match that document and no error would
  // come.
  EXPECT_THROW(host.Application()->Documents()->Open(path + std::string(1, '\0'), std::nullopt),
               host::Error)
      << "not the open document under another name";
  // The first document stays open and the refused name adds no second one.
  EXPECT_EQ(host.OpenDocuments().size(), 1u);
}

// Makes the save fail at several points and checks after each that the folder holds the old file,
// byte for byte, and nothing else. A save without a forced failure then goes through, so the
// failed ones leave nothing behind that blocks it.
TEST(TsqFile, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  DrawingFolder folder;
  const std::string path = folder.PathOf("plan.tsq");
  WriteTsqFile(RichDrawing(), path);
  const std::string before = folder.Read("plan.tsq");

  Drawing changed = RichDrawing();
  changed.sheets[0]->name = "Changed";
  const std::size_t size = FormatTsq(changed, path).size();
  // Fails at the very start, halfway, and one byte short of the whole text, where a nearly
  // complete file must still not replace the old one.
  for (std::size_t fail_after : {std::size_t{0}, size / 2, size - 1}) {
    SCOPED_TRACE(fail_after);
    try {
      WriteTsqFile(changed, path, AtomicWriteOptions{fail_after});
      ADD_FAILURE() << "saved";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), kErrFileAccess);
      EXPECT_NE(error.Description().find(path), std::string::npos) << error.Description();
    }
    EXPECT_EQ(folder.Read("plan.tsq"), before);
    // Lists the whole folder, so a leftover is found whatever its name.
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"plan.tsq"});
  }

  WriteTsqFile(changed, path);
  EXPECT_EQ(ReadTsqFile(path).sheets[0]->name, "Changed");
  EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"plan.tsq"});
}

// Saving does not create the folders on the way. The message has to name the drawing the caller
// asked for.
TEST(TsqFile, SavingIntoAMissingFolderFailsNamingTheFile) {
  DrawingFolder folder;
  const std::string path = folder.PathOf("no/such/folder/plan.tsq");
  try {
    WriteTsqFile(RichDrawing(), path);
    FAIL() << "saved";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), kErrFileAccess);
    EXPECT_NE(error.Description().find(path), std::string::npos);
  }
}

TEST(TsqFile, TextThatIsNotUtf8IsRefusedAtSaveAndTheOldFileStays) {
  DrawingFolder folder;
  const std::string path = folder.PathOf("plan.tsq");
  WriteTsqFile(RichDrawing(), path);
  const std::string before = folder.Read("plan.tsq");
  Drawing broken = RichDrawing();
  // This is the attribute "a" of "_Hyperlinks", which held an empty text. The bytes FF and FE
  // occur nowhere in UTF-8, so the value cannot be written as JSON text.
  broken.sheets[0]->objects[0]->attribute_sets[0].attributes[1].value = std::string("\xff\xfe");
  EXPECT_THROW(WriteTsqFile(broken, path), host::Error);
  // The refusal has to come before the old file is replaced.
  EXPECT_EQ(folder.Read("plan.tsq"), before);
}

// When opening throws, the host must be as it was before: no document in its list and none active.
TEST(TsqFile, AHostRefusingAFileLoadsNothing) {
  DrawingFolder folder;
  std::string text = kValidFile;
  text.replace(text.find(R"("layer": "0"},)"), 13, R"("layer": 0},)");
  const std::string path = folder.Write("bad.tsq", text);
  Host host;
  EXPECT_THROW(host.OpenDocument(path), host::Error);
  EXPECT_TRUE(host.OpenDocuments().empty());
  EXPECT_EQ(host.ActiveDocument(), nullptr);
}

}  // namespace
