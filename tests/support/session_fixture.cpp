// SPDX-License-Identifier: Apache-2.0
#include "support/session_fixture.h"

#include "host/variant.h"
#include "substitute/tsq_file.h"

namespace testing_support {

// Sets up a command session with a temporary folder and gives tests plain text to compare. The
// fixture wires the host and registers a log with it; a test can then open a drawing, which is
// written to disk first, and start the command. Labels and SetOf turn what was reported and what
// an object holds into lists of strings, with a line in parentheses for no reports or no such
// object.
std::vector<std::string> ReportLog::Labels() const {
  std::vector<std::string> labels;
  for (const auto& report : reports) {
    labels.push_back(report.label);
  }
  // An escaped entry appears only when there are no reports, and then just the first one.
  if (labels.empty() && !escaped.empty()) {
    labels.push_back("escaped: " + escaped.front());
  }
  if (labels.empty()) {
    labels.push_back("(no reports)");
  }
  return labels;
}

// The objects on the first sheet differ in their link set: linked has two attributes, plain has no
// set, empty has a set without attributes, and hidden has one attribute but lies on the layer
// Hidden.
substitute::model::Drawing SmallDrawing() {
  using namespace substitute::model;
  Drawing drawing;
  SheetModel& plan = AddSheet(drawing, "Plan");
  AddLayer(plan, "0");
  AddLayer(plan, "Hidden", false);
  ObjectModel& linked = AddObject(plan, "linked", Shape::kRect, {0, 0, 10, 10}, "0");
  AttributeSetModel& links = AddAttributeSet(linked, "_Hyperlinks");
  AddAttribute(links, "site<DEFAULT>", 8, std::string("http://www.example.com/site"));
  AddAttribute(links, "notes", 8, std::string("file:///tmp/notes.txt"));
  AddObject(plan, "plain", Shape::kEllipse, {20, 0, 10, 10}, "0");
  ObjectModel& empty = AddObject(plan, "empty", Shape::kRect, {40, 0, 10, 10}, "0");
  AddAttributeSet(empty, "_Hyperlinks");
  ObjectModel& hidden = AddObject(plan, "hidden", Shape::kRect, {60, 0, 10, 10}, "Hidden");
  AddAttribute(AddAttributeSet(hidden, "_Hyperlinks"), "secret<DEFAULT>", 8,
               std::string("http://www.example.com/secret"));
  SheetModel& details = AddSheet(drawing, "Details");
  AddLayer(details, "0");
  AddObject(details, "detail", Shape::kRect, {0, 0, 5, 5}, "0");
  return drawing;
}

SessionFixture::SessionFixture(std::string module_folder, const std::string& language,
                               platform::Screen* program_screen)
    : wiring([&] {
        wiring::WiringOptions options;
        options.files = platform::services::ProgramFilesIn(module_folder);
        options.host.language = language;
        options.screen = program_screen;
        return options;
      }()) {
  host.AddObserver(&log);
}

SessionFixture::~SessionFixture() {
  // Released while the log is still an observer, so that anything reported during the release can
  // reach it.
  wiring.ReleaseCommand();
  host.RemoveObserver(&log);
}

std::shared_ptr<host::Document> SessionFixture::Open(const substitute::model::Drawing& drawing,
                                                     const std::string& name) {
  std::string path = folder.PathOf(name);
  // The host opens by path, so the drawing has to be on disk before OpenDocument.
  substitute::WriteTsqFile(drawing, path);
  return host.OpenDocument(path);
}

void SessionFixture::Start() { wiring.StartCommand(); }

void SessionFixture::Release() { wiring.ReleaseCommand(); }

std::vector<std::string> SessionFixture::SetOf(const std::string& object,
                                               const std::string& set_name) {
  std::vector<std::string> lines;
  const substitute::model::ObjectModel* model = host.ModelOf(host.FindObject(object));
  if (model == nullptr) return {"(no object " + object + ")"};
  const substitute::model::AttributeSetModel* set = model->attribute_sets.Find(set_name);
  // A missing set and a set without attributes both give an empty list, as for plain and empty in
  // SmallDrawing.
  if (set == nullptr) return lines;
  for (const auto& attribute : set->attributes.Items()) {
    lines.push_back(attribute->name + "=" + host::ToText(attribute->value));
  }
  return lines;
}

}  // namespace testing_support
