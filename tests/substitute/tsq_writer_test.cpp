// SPDX-License-Identifier: Apache-2.0
// The streaming writer against the tree writer the files were always made
// with (nlohmann's ordered_json, dumped with two blanks of indent): the same
// model must give the same bytes, and what is written must read back.
#include "substitute/tsq_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <variant>

#include "host/error.h"
#include "substitute/tsq_file.h"
#include "support/session_fixture.h"

namespace {

using namespace substitute;
using namespace substitute::model;
using Json = nlohmann::ordered_json;

// Turns a value into a one-key object whose key names its type, so that the int32 5 and the double
// 5.0 stay apart in the file: {"int32": 5} against {"double": 5.0}. An empty value has no type to
// name and becomes a bare null.
Json ValueJson(const host::Variant& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, bool>) {
          return Json{{"bool", v}};
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          return Json{{"int32", v}};
        } else if constexpr (std::is_same_v<T, double>) {
          // JSON has no literal for NaN or the infinities, and nlohmann would dump them as null,
          // losing which one it was. They go out as strings under the "double" key instead.
          if (std::isnan(v)) return Json{{"double", "NaN"}};
          if (std::isinf(v)) return Json{{"double", v > 0 ? "Infinity" : "-Infinity"}};
          return Json{{"double", v}};
        } else {
          // Whatever the branches above do not take lands here, so an alternative added to the
          // variant would be labelled "text" unless it gets its own branch.
          return Json{{"text", v}};
        }
      },
      value);
}

// The tree writer, as the program had it before it wrote by streaming.
std::string TreeFormat(const Drawing& drawing) {
  // ordered_json keeps keys in the order they are first assigned, so the order of the assignments
  // below is the order of the bytes. Swapping two of them breaks every comparison with the
  // streaming writer.
  Json root = Json::object();
  root["format"] = "tsq";
  root["version"] = 1;
  root["kind"] = drawing.kind == Kind::kSymbol ? "symbol" : "drawing";
  root["active_sheet"] = drawing.active_sheet;
  Json sheets = Json::array();
  for (const auto& sheet : drawing.sheets) {
    Json layers = Json::array();
    for (const auto& layer : sheet->layers.Items()) {
      Json entry = Json::object();
      entry["name"] = layer->name;
      entry["displayed"] = layer->displayed;
      layers.push_back(std::move(entry));
    }
    Json objects = Json::array();
    for (const auto& object : sheet->objects) {
      Json result = Json::object();
      result["id"] = object->id;
      result["shape"] = std::string(ShapeName(object->shape));
      result["geometry"] = object->geometry;
      result["layer"] = object->layer;
      // The key is left out only when an object that is not a text has no caption. A text object
      // with an empty caption still gets "text": "".
      if (object->shape == Shape::kText || !object->text.empty()) result["text"] = object->text;
      Json sets = Json::array();
      for (const auto& set : object->attribute_sets.Items()) {
        Json attributes = Json::array();
        for (const auto& attribute : set->attributes.Items()) {
          Json entry = Json::object();
          entry["name"] = attribute->name;
          entry["type"] = attribute->type;
          entry["value"] = ValueJson(attribute->value);
          attributes.push_back(std::move(entry));
        }
        Json entry = Json::object();
        entry["name"] = set->name;
        entry["attributes"] = std::move(attributes);
        sets.push_back(std::move(entry));
      }
      result["attribute_sets"] = std::move(sets);
      objects.push_back(std::move(result));
    }
    Json entry = Json::object();
    entry["name"] = sheet->name;
    entry["background"] = sheet->background;
    entry["layers"] = std::move(layers);
    entry["objects"] = std::move(objects);
    sheets.push_back(std::move(entry));
  }
  root["sheets"] = std::move(sheets);
  // dump() throws type_error on a string that is not valid UTF-8, which the refusal test below
  // relies on. It ends without a newline, so the file's last one is added here.
  return root.dump(2) + "\n";
}

// Looks only at the top level of each folder; a folder that does not exist makes the iterator
// throw, which fails the test.
std::vector<std::filesystem::path> SampleFiles() {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"examples", "fuzz/corpus/tsq_reader"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TSQ_SOURCE_DIR) / folder)) {
      const auto extension = entry.path().extension();
      if (extension == ".tsq" || extension == ".sym") files.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting makes the files run in the same order everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

// Binary mode keeps line endings untranslated, as the result is compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One object whose every text is `text`: sheet, layer, id, caption, set,
// attribute name and value.
Drawing DrawingOfText(const std::string& text) {
  Drawing drawing;
  SheetModel& sheet = AddSheet(drawing, text);
  AddLayer(sheet, text);
  // The prefix keeps the id from being empty when the text is. The object names the layer added
  // just above, as both use the same text.
  ObjectModel& object = AddObject(sheet, "o" + text, Shape::kText, {0, 0, 1, 1}, text);
  object.text = text;
  AddAttribute(AddAttributeSet(object, text), text, 8, text);
  return drawing;
}

// Both writers get the same model in memory, so something the reader dropped would go unnoticed
// here; the comparison with the file on disk in the next test covers that.
TEST(TsqWriter, EverySampleFileAndFixtureIsWrittenAsTheTreeWriterWroteIt) {
  const auto files = SampleFiles();
  // Without a minimum, empty folders would let the loop pass with nothing compared.
  ASSERT_GE(files.size(), 5u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    const Drawing drawing = ReadTsqFile(path.string());
    EXPECT_EQ(FormatTsq(drawing, path.string()), TreeFormat(drawing));
  }
  const Drawing fixture = testing_support::SmallDrawing();
  EXPECT_EQ(FormatTsq(fixture, "small.tsq"), TreeFormat(fixture));
}

TEST(TsqWriter, TheHouseExampleIsWrittenByteForByte) {
  // The golden file: written by the program, read and written again.
  const std::string path = std::string(TSQ_SOURCE_DIR) + "/examples/house.tsq";
  EXPECT_EQ(FormatTsq(ReadTsqFile(path), path), Contents(path));
}

TEST(TsqWriter, TrickyTextsAreEscapedAsBeforeAndReadBack) {
  std::string every_control;
  // Starts at 1 because NUL has a case of its own below.
  for (char c = 1; c < 0x20; ++c) every_control += c;
  // The NUL case passes its length, 3 + 1 + 6 = 10, because a plain literal would end at the NUL.
  // The "edges" case holds the first and last code points of the two, three and four byte forms:
  // U+0080 and U+07FF, U+0800 and U+FFFF, U+10000 and U+10FFFF.
  const std::string cases[] = {
      "",
      std::string("nul\0inside", 10),
      every_control,
      "quote \" backslash \\ slash / delete \x7f",
      "\\u0041 is not an escape here",
      "{\"format\": \"tsq\"}",
      "two \xC3\xBC, three \xE2\x82\xAC, four \xF0\x9F\x98\x80 bytes",
      "edges \xC2\x80 \xDF\xBF \xE0\xA0\x80 \xEF\xBF\xBF \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF",
      "line separator \xE2\x80\xA8 and BOM \xEF\xBB\xBF",
      "trailing backslash \\",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    const Drawing drawing = DrawingOfText(text);
    const std::string written = FormatTsq(drawing, "t.tsq");
    EXPECT_EQ(written, TreeFormat(drawing));
    const Drawing read = ParseTsq(written, "t.tsq");
    const ObjectModel& object = *read.sheets[0]->objects[0];
    EXPECT_EQ(read.sheets[0]->name, text);
    EXPECT_EQ(read.sheets[0]->layers[0].name, text);
    EXPECT_EQ(object.id, "o" + text);
    EXPECT_EQ(object.text, text);
    EXPECT_EQ(object.attribute_sets[0].name, text);
    EXPECT_EQ(object.attribute_sets[0].attributes[0].value, host::Variant(text));
  }
}

// The byte named is the one at which the sequence stops being valid, not necessarily its first.
// After 0xED only 0x80 to 0x9F may follow, so the surrogate is blamed on 0xA0; 0xC0 can start
// nothing and is blamed itself. For a text cut short it is the last byte present.
TEST(TsqWriter, TextThatIsNotUtf8IsRefusedNamingTheByte) {
  const struct Case {
    const char* what;
    std::string text;
    const char* byte;
  } cases[] = {
      {"lone continuation byte", "a\x80", "0x80"},
      {"lead without its continuation", "\xC3(", "0x28"},
      {"overlong form", "\xC0\xAF", "0xC0"},
      {"UTF-16 surrogate", "\xED\xA0\x80", "0xA0"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "0x90"},
      {"cut short at the end", "ok \xE2\x82", "0x82"},
      {"byte never used", "\xFF", "0xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Drawing drawing = DrawingOfText(c.text);
    EXPECT_THROW(TreeFormat(drawing), Json::type_error);
    // Caught by hand because the number and the description are checked too; ADD_FAILURE covers
    // the case where nothing is thrown.
    try {
      FormatTsq(drawing, "/d/bad.tsq");
      ADD_FAILURE() << "written";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), kErrInvalidFileFormat);
      EXPECT_EQ(error.Description(),
                std::string("cannot save /d/bad.tsq: a text is not valid UTF-8 (") + c.byte + ")");
    }
  }
}

TEST(TsqWriter, NumbersAreWrittenAsBeforeAndReadBackExactly) {
  std::vector<double> numbers = {0.0,
                                 -0.0,
                                 2.0,
                                 0.1,
                                 1.0 / 3.0,
                                 1e23,
                                 1e15,
                                 1e16,
                                 123456789012345678.0,
                                 1e-5,
                                 1.5e-7,
                                 5e-324,
                                 std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::max(),
                                 -std::numeric_limits<double>::max()};
  // A fixed seed gives the same numbers on each run, so a failure can be repeated. The int32
  // values further down draw from the same generator.
  std::mt19937_64 random(20261224);
  // Whole numbers take a shorter way out; up to 10^15 and just beyond.
  for (double whole : {1e15 - 1, 1e15, 1e15 + 2, 123456789012345.0, 4503599627370496.0}) {
    numbers.push_back(whole);
    numbers.push_back(-whole);
  }
  for (int i = 0; i < 5000; ++i) {
    // Multiples of ten end in zeros, which a writer of whole numbers must not lose.
    numbers.push_back(static_cast<double>(i) * 10);
    numbers.push_back(-static_cast<double>(random() % 1'000'000'000'000'000));
  }
  for (int i = 0; i < 20000; ++i) {
    // Random bits reach all exponents, which random values in a range would not. About one pattern
    // in 2048 is NaN or infinite and is skipped, as those are written as strings.
    const std::uint64_t bits = random();
    double number = 0;
    std::memcpy(&number, &bits, sizeof number);
    if (std::isfinite(number)) numbers.push_back(number);
  }
  Drawing drawing;
  SheetModel& sheet = AddSheet(drawing, "S");
  AddLayer(sheet, "0");
  ObjectModel& object = AddObject(sheet, "p", Shape::kPolygon, {}, "0");
  AttributeSetModel& values = AddAttributeSet(object, "Values");
  // Every number as a value; as geometry those a drawing may hold.
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (std::fabs(numbers[i]) <= kMaxTsqCoordinate) object.geometry.push_back(numbers[i]);
    // Two attributes are added per number, so the double for number i sits at index 2 * i and the
    // int32 at 2 * i + 1. The reading loop below depends on this.
    AddAttribute(values, std::to_string(i), 5, numbers[i]);
    AddAttribute(values, "i" + std::to_string(i), 3, static_cast<std::int32_t>(random()));
  }
  // Clearing the lowest bit makes the count even: 7 becomes 6, and 6 stays 6.
  object.geometry.resize(object.geometry.size() & ~std::size_t{1});
  const std::string written = FormatTsq(drawing, "n.tsq");
  EXPECT_EQ(written, TreeFormat(drawing));
  const Drawing read = ParseTsq(written, "n.tsq");
  const ObjectModel& again = *read.sheets[0]->objects[0];
  ASSERT_EQ(again.geometry.size(), object.geometry.size());
  for (std::size_t i = 0; i < object.geometry.size(); ++i) {
    // Compares bits because == takes 0.0 and -0.0 as equal and would miss a lost sign.
    ASSERT_EQ(std::memcmp(&again.geometry[i], &object.geometry[i], sizeof(double)), 0)
        << object.geometry[i];
  }
  const AttributeSetModel& values_read = read.sheets[0]->objects[0]->attribute_sets[0];
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // std::get throws if the value came back as another type, for instance a whole double such as
    // 2.0 read as an int32.
    const double number = std::get<double>(values_read.attributes[2 * i].value);
    ASSERT_EQ(std::memcmp(&number, &numbers[i], sizeof(double)), 0) << numbers[i];
  }
  // The int32 values are not looked at one by one above; writing the read drawing again checks
  // them as well.
  EXPECT_EQ(FormatTsq(read, "n.tsq"), written);
}

TEST(TsqWriter, PiecesOfAnySizeMakeTheSameFile) {
  const std::string path = std::string(TSQ_SOURCE_DIR) + "/examples/site-plan.tsq";
  const Drawing drawing = ReadTsqFile(path);
  const std::string whole = FormatTsq(drawing, path);
  for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, kTsqWriteChunk}) {
    SCOPED_TRACE(chunk);
    std::string streamed;
    std::size_t largest = 0;
    // The callback copies each piece as it arrives, so no view is used after the call that
    // delivered it.
    StreamTsq(
        drawing, path,
        [&](std::string_view piece) {
          streamed += piece;
          largest = std::max(largest, piece.size());
        },
        chunk);
    // Equality shows that no piece is missing, repeated or out of order. The 1024 in the next
    // check is the room for that one object, so a chunk of 7 allows pieces up to 1031 bytes; a
    // much larger object added to the example could exceed it with the bytes still right.
    EXPECT_EQ(streamed, whole);
    // A piece ends at the first close after it fills: one object at most beyond.
    EXPECT_LE(largest, chunk + 1024);
  }
}

}  // namespace
