// Opening and saving drawing files, at 10,000, 100,000 and 1,000,000
// objects (a tenth of them linked, one in a hundred in the old link layout,
// one in a hundred on a hidden layer), and opening ten objects with many
// links each. The floor of an open is a plain simdjson parse of the same
// file: the file read into memory and every value of it visited, nothing
// checked and nothing built. The floor of a save is a bare streaming write
// of the same model through the same atomic file write: every value
// appended as it is, nothing escaped or checked. Opening and saving are the
// host's own work: the command makes no host call for them.
#include <simdjson.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "bench_support.h"
#include "substitute/atomic_file.h"
#include "substitute/tsq_file.h"

namespace bench {

namespace {

namespace od = simdjson::ondemand;

TempFolder& Files() {
  static TempFolder folder;
  return folder;
}

// MakeDrawing's sheet, with one object in a hundred also keeping two links
// in the old layout (the set "Hyperlinks").
model::Drawing FileDrawing(std::size_t objects, std::size_t links) {
  SheetLayout layout;
  layout.objects = objects;
  if (links > 0) {
    layout.linked_every = 1;
    layout.links_per_object = links;
    layout.hidden_every = 0;
  }
  model::Drawing drawing = MakeDrawing(layout);
  if (links == 0) {
    const auto& sheet = drawing.sheets[0]->objects;
    for (std::size_t i = 50; i < sheet.size(); i += 100) {
      model::AttributeSetModel& old = model::AddAttributeSet(*sheet[i], "Hyperlinks");
      for (std::size_t link = 1; link <= 2; ++link) {
        model::AddAttribute(old, "L" + std::to_string(link), host::kTextAttributeType,
                            LinkTarget(i, link));
      }
    }
  }
  return drawing;
}

// The file of FileDrawing(objects, links), written on first use.
const std::string& DrawingFile(std::size_t objects, std::size_t links) {
  static std::map<std::pair<std::size_t, std::size_t>, std::string> files;
  std::string& path = files[{objects, links}];
  if (path.empty()) {
    path = Files().PathOf("open-" + std::to_string(objects) + "-" + std::to_string(links) + ".tsq");
    substitute::WriteTsqFile(FileDrawing(objects, links), path);
  }
  return path;
}

void OpenCommand(benchmark::State& state, const std::string& path) {
  substitute::Host host;
  for (auto _ : state) {
    auto document = host.OpenDocument(path);
    state.PauseTiming();
    if (host.DrawingOf(document).sheets.empty()) state.SkipWithError("nothing loaded");
    host.CloseDocument(document);
    // Closing frees the drawing's many small blocks, and the allocator sorts
    // them out on the next large request: that belongs to the close.
    void* large = std::malloc(1 << 20);
    benchmark::DoNotOptimize(large);
    std::free(large);
    state.ResumeTiming();
  }
  RecordCalls(state, host.Calls().TotalCalls(), 0);
}

std::size_t Visit(od::value value) {
  std::size_t seen = 1;
  switch (value.type().value_unsafe()) {
    case od::json_type::object:
      for (auto field : value.get_object().value_unsafe()) {
        seen += field.unescaped_key().value_unsafe().size();
        seen += Visit(field.value().value_unsafe());
      }
      break;
    case od::json_type::array:
      for (auto element : value.get_array().value_unsafe()) seen += Visit(element.value_unsafe());
      break;
    case od::json_type::string:
      seen += value.get_string().value_unsafe().size();
      break;
    case od::json_type::number:
      seen += value.get_double().value_unsafe() > 0 ? 1 : 0;
      break;
    case od::json_type::boolean:
      seen += value.get_bool().value_unsafe() ? 1 : 0;
      break;
    case od::json_type::null:
      seen += value.is_null().value_unsafe() ? 1 : 0;
      break;
  }
  return seen;
}

void OpenFloor(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    simdjson::padded_string text;
    od::parser parser;
    od::document document;
    od::value root;
    if (simdjson::padded_string::load(path).get(text) || parser.iterate(text).get(document) ||
        document.get_value().get(root)) {
      state.SkipWithError("simdjson refused the file");
      break;
    }
    benchmark::DoNotOptimize(Visit(root));
  }
}

Session& SaveSession(std::size_t objects) {
  static std::map<std::size_t, std::unique_ptr<Session>> sessions;
  std::unique_ptr<Session>& session = sessions[objects];
  if (!session) session = std::make_unique<Session>(FileDrawing(objects, 0), "saved.tsq");
  return *session;
}

void SaveCommand(benchmark::State& state, std::size_t objects) {
  Session& session = SaveSession(objects);
  for (auto _ : state) session.host.SaveDocument(session.document);
  RecordCalls(state, session.host.Calls().TotalCalls(), 0);
  CheckQuiet(state, session);
}

// Appends the model as it is: the layout of the file, no escaping, no
// check, the shortest digits of each number.
class BareWriter {
 public:
  explicit BareWriter(const substitute::ByteSink& sink) : sink_(sink) { out_.reserve(kChunk); }

  void Write(const model::Drawing& drawing) {
    out_ += "{\n  \"format\": \"tsq\",\n  \"version\": 1,\n  \"kind\": \"drawing\",\n";
    out_ += "  \"active_sheet\": ";
    Number(drawing.active_sheet);
    out_ += ",\n  \"sheets\": [";
    for (std::size_t s = 0; s < drawing.sheets.size(); ++s) {
      const model::SheetModel& sheet = *drawing.sheets[s];
      out_ += s == 0 ? "\n    {\n      \"name\": \"" : ",\n    {\n      \"name\": \"";
      out_ += sheet.name;
      out_ += sheet.background ? "\",\n      \"background\": true,\n      \"layers\": ["
                               : "\",\n      \"background\": false,\n      \"layers\": [";
      for (std::size_t l = 0; l < sheet.layers.size(); ++l) {
        out_ +=
            l == 0 ? "\n        {\n          \"name\": \"" : ",\n        {\n          \"name\": \"";
        out_ += sheet.layers[l].name;
        out_ += sheet.layers[l].displayed ? "\",\n          \"displayed\": true\n        }"
                                          : "\",\n          \"displayed\": false\n        }";
      }
      out_ +=
          sheet.layers.empty() ? "],\n      \"objects\": [" : "\n      ],\n      \"objects\": [";
      for (std::size_t o = 0; o < sheet.objects.size(); ++o) {
        out_ += o == 0 ? "\n" : ",\n";
        Object(*sheet.objects[o]);
        if (out_.size() >= kChunk) Flush();
      }
      out_ += sheet.objects.empty() ? "]\n    }" : "\n      ]\n    }";
    }
    out_ += "\n  ]\n}\n";
    Flush();
  }

 private:
  static constexpr std::size_t kChunk = 1 << 20;

  void Object(const model::ObjectModel& object) {
    out_ += "        {\n          \"id\": \"";
    out_ += object.id;
    out_ += "\",\n          \"shape\": \"";
    out_ += model::ShapeName(object.shape);
    out_ += "\",\n          \"geometry\": [";
    for (std::size_t i = 0; i < object.geometry.size(); ++i) {
      out_ += i == 0 ? "\n            " : ",\n            ";
      Number(object.geometry[i]);
    }
    out_ += "\n          ],\n          \"layer\": \"";
    out_ += object.layer;
    out_ += "\",\n          \"attribute_sets\": [";
    const auto& sets = object.attribute_sets.Items();
    for (std::size_t s = 0; s < sets.size(); ++s) {
      out_ += s == 0 ? "\n            {\n              \"name\": \""
                     : ",\n            {\n              \"name\": \"";
      out_ += sets[s]->name;
      out_ += "\",\n              \"attributes\": [";
      const auto& attributes = sets[s]->attributes.Items();
      for (std::size_t a = 0; a < attributes.size(); ++a) {
        out_ += a == 0 ? "\n                {\n                  \"name\": \""
                       : ",\n                {\n                  \"name\": \"";
        out_ += attributes[a]->name;
        out_ += "\",\n                  \"type\": ";
        Number(attributes[a]->type);
        out_ += ",\n                  \"value\": {\n                    \"text\": \"";
        if (const auto* text = std::get_if<std::string>(&attributes[a]->value)) out_ += *text;
        out_ += "\"\n                  }\n                }";
      }
      out_ += attributes.empty() ? "]\n            }" : "\n              ]\n            }";
    }
    out_ += sets.empty() ? "]\n        }" : "\n          ]\n        }";
  }

  template <class Value>
  void Number(Value value) {
    char digits[32];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  }

  void Flush() {
    sink_(out_);
    out_.clear();
  }

  const substitute::ByteSink& sink_;
  std::string out_;
};

void SaveFloor(benchmark::State& state, std::size_t objects) {
  Session& session = SaveSession(objects);
  const std::string path = session.folder.PathOf("floor.tsq");
  for (auto _ : state) {
    substitute::WriteFileAtomically(
        path, [&](const substitute::ByteSink& sink) { BareWriter(sink).Write(session.Drawing()); });
  }
}

}  // namespace

void RegisterFileBenchmarks() {
  for (std::size_t objects : {10'000, 100'000, 1'000'000}) {
    RegisterPair(
        "Open", "open a drawing file", "objects", static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { OpenCommand(state, DrawingFile(objects, 0)); },
        [=](benchmark::State& state) { OpenFloor(state, DrawingFile(objects, 0)); });
  }
  for (std::size_t links : {1'000, 10'000, 100'000}) {
    RegisterPair(
        "OpenLinks", "open ten objects, each with this many links", "links",
        static_cast<std::int64_t>(links),
        [=](benchmark::State& state) { OpenCommand(state, DrawingFile(10, links)); },
        [=](benchmark::State& state) { OpenFloor(state, DrawingFile(10, links)); });
  }
  for (std::size_t objects : {10'000, 100'000, 1'000'000}) {
    RegisterPair(
        "Save", "save a drawing file", "objects", static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { SaveCommand(state, objects); },
        [=](benchmark::State& state) { SaveFloor(state, objects); });
  }
}

}  // namespace bench
