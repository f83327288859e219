// SPDX-License-Identifier: Apache-2.0
// Adding, editing and removing a link of an object that has ten, on a
// drawing of 1,000 objects read from a file: each through the link store
// as the link editor does it, beside the change it makes to the model.
#include <map>
#include <memory>

#include "bench_support.h"
#include "host/attribute.h"
#include "store/link_edits.h"

namespace bench {

namespace {

constexpr std::size_t kLinks = 10;
const std::string kExtraName = "extra";
const std::string kExtraTarget = "http://www.example.com/extra.html";

// The fewest host calls of each change, by the steps the link store takes.
// Fetching the link set of an object that has one: the presence question
// and the set (2).
constexpr std::uint64_t kFetchCalls = 2;
// Adding a link that is not the default, without a sheet: the fetch, the
// set's Count (the first link of an object is its default), the new
// attribute and its value.
constexpr std::uint64_t kAddFewest = kFetchCalls + 3;
// Changing the target of the link at 1-based `position`, its name kept and
// not made the default, without a sheet: the fetch and Count, the list of
// links, the stored names up to the edited one (a link is found by its
// name with or without the default marker, so each name is read), and the
// new value.
constexpr std::uint64_t EditFewest(std::uint64_t position) { return kFetchCalls + 3 + position; }
// Removing the link at `position` that is not the default, from an object
// without sheet entries: the fetch, the list, the names up to it, its
// target (kept for the sheet entry the link may have), its removal and the
// question whether the object has sheet entries. Whether links remain the
// list already tells.
constexpr std::uint64_t RemoveFewest(std::uint64_t position) { return kFetchCalls + 4 + position; }

Session& EditSession() {
  static std::unique_ptr<Session> session;
  if (!session) {
    const std::string& path = DrawingFile("edit", [] {
      SheetLayout layout;
      layout.objects = 1'000;
      model::Drawing drawing = MakeDrawing(layout);
      AddLinkedObject(drawing, "edited", kLinks);
      return drawing;
    });
    session = std::make_unique<Session>(Session::FromFile{path});
    session->Start();
  }
  return *session;
}

model::AttributeSetModel& Links(Session& session) {
  return *FindModel(session.Drawing(), "edited").attribute_sets.Find("_Hyperlinks");
}

void AddCommand(benchmark::State& state) {
  Session& session = EditSession();
  auto object = session.Object("edited");
  std::uint64_t calls = 0;
  for (auto _ : state) {
    session.host.Calls().ResetCounts();
    store::AddHyperlink(session.library, object, kExtraTarget, kExtraName, false, "");
    state.PauseTiming();
    calls = session.host.Calls().TotalCalls();
    if (!Links(session).attributes.Remove(kExtraName)) state.SkipWithError("nothing was added");
    state.ResumeTiming();
  }
  RecordCalls(state, calls, kAddFewest);
  CheckQuiet(state, session);
}

void AddFloor(benchmark::State& state) {
  Session& session = EditSession();
  model::ObjectModel& object = FindModel(session.Drawing(), "edited");
  for (auto _ : state) {
    model::AttributeSetModel& links = *object.attribute_sets.Find("_Hyperlinks");
    model::AddAttribute(links, kExtraName, host::kTextAttributeType, kExtraTarget);
    state.PauseTiming();
    links.attributes.Remove(kExtraName);
    state.ResumeTiming();
  }
}

void EditCommand(benchmark::State& state) {
  Session& session = EditSession();
  auto object = session.Object("edited");
  std::uint64_t calls = 0;
  bool other = false;
  for (auto _ : state) {
    other = !other;
    session.host.Calls().ResetCounts();
    store::EditHyperlink(session.library, object, "link5", "link5",
                         other ? kExtraTarget : LinkTarget(0, 5), false, "",
                         other ? LinkTarget(0, 5) : kExtraTarget);
    calls = session.host.Calls().TotalCalls();
  }
  RecordCalls(state, calls, EditFewest(5));  // "link5"
  CheckQuiet(state, session);
}

void EditFloor(benchmark::State& state) {
  Session& session = EditSession();
  model::ObjectModel& object = FindModel(session.Drawing(), "edited");
  bool other = false;
  for (auto _ : state) {
    other = !other;
    model::AttributeSetModel& links = *object.attribute_sets.Find("_Hyperlinks");
    links.attributes.Find("link5")->value = other ? kExtraTarget : LinkTarget(0, 5);
  }
}

void RemoveCommand(benchmark::State& state) {
  Session& session = EditSession();
  auto object = session.Object("edited");
  std::uint64_t calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    model::AddAttribute(Links(session), kExtraName, host::kTextAttributeType, kExtraTarget);
    session.host.Calls().ResetCounts();
    state.ResumeTiming();
    if (!store::RemoveHyperlink(session.library, object, kExtraName)) {
      state.SkipWithError("the link was not removed");
    }
    calls = session.host.Calls().TotalCalls();
  }
  RecordCalls(state, calls, RemoveFewest(kLinks + 1));  // the link added last
  CheckQuiet(state, session);
}

void RemoveFloor(benchmark::State& state) {
  Session& session = EditSession();
  model::ObjectModel& object = FindModel(session.Drawing(), "edited");
  for (auto _ : state) {
    state.PauseTiming();
    model::AttributeSetModel& links = *object.attribute_sets.Find("_Hyperlinks");
    model::AddAttribute(links, kExtraName, host::kTextAttributeType, kExtraTarget);
    state.ResumeTiming();
    object.attribute_sets.Find("_Hyperlinks")->attributes.Remove(kExtraName);
  }
}

}  // namespace

void RegisterEditBenchmarks() {
  RegisterPair("Add", "add a link to an object", "links", kLinks, AddCommand, AddFloor);
  RegisterPair("Edit", "change a link's target", "links", kLinks, EditCommand, EditFloor);
  RegisterPair("Remove", "remove a link of an object", "links", kLinks, RemoveCommand, RemoveFloor);
}

}  // namespace bench
