// SPDX-License-Identifier: Apache-2.0
// GetUniqueName on an object whose links are named plan, plan(2), ...,
// plan(k): proposing "plan" tries k + 1 candidates, each a full lookup of
// the object's link set, and gives plan(k + 1).
#include <map>
#include <memory>
#include <string>

#include "bench_support.h"
#include "floors/plain_reader.h"
#include "floors/walks.h"
#include "host/attribute.h"
#include "store/link_names.h"

namespace bench {

namespace {

std::string Taken(std::size_t number) {
  return number == 1 ? std::string("plan") : "plan(" + std::to_string(number) + ")";
}

const std::string& NamesFile(std::size_t taken) {
  return DrawingFile("names-" + std::to_string(taken), [taken] {
    SheetLayout layout;
    layout.objects = 10;
    model::Drawing drawing = MakeDrawing(layout);
    model::ObjectModel& object = model::AddObject(*drawing.sheets[0], "names", model::Shape::kRect,
                                                  {0.0, 0.0, 1.0, 1.0}, "0");
    model::AttributeSetModel& links = model::AddAttributeSet(object, "_Hyperlinks");
    for (std::size_t number = 1; number <= taken; ++number) {
      model::AddAttribute(links, Taken(number) + (number == 1 ? "<DEFAULT>" : ""),
                          host::kTextAttributeType, LinkTarget(0, number));
    }
    return drawing;
  });
}

Session& NamesSession(std::size_t taken) {
  static std::map<std::size_t, std::unique_ptr<Session>> sessions;
  std::unique_ptr<Session>& session = sessions[taken];
  if (!session) {
    session = std::make_unique<Session>(Session::FromFile{NamesFile(taken)});
    session->Start();
  }
  return *session;
}

// Candidate j (1 to k) is found at the j-th link: the link-set fetch (2),
// Count (1), the enumeration (1), j stored names and the found link's Value
// (j + 1); the last candidate reads all k names and finds none (4 + k).
std::uint64_t UniqueNameFewest(std::uint64_t taken) {
  return taken * (taken + 1) / 2 + 5 * taken + (4 + taken);
}

void UniqueNameCommand(benchmark::State& state, std::size_t taken) {
  Session& session = NamesSession(taken);
  auto object = session.Object("names");
  session.host.Calls().ResetCounts();
  const std::string name = store::GetUniqueName(session.library, "plan", object);
  const std::uint64_t calls = session.host.Calls().TotalCalls();
  if (name != Taken(taken + 1)) state.SkipWithError(("unexpected name " + name).c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(store::GetUniqueName(session.library, "plan", object));
  }
  RecordCalls(state, calls, UniqueNameFewest(taken));
  CheckQuiet(state, session);
}

void UniqueNameFloor(benchmark::State& state, std::size_t taken) {
  floors::Drawing drawing = floors::ReadDrawing(NamesFile(taken));
  floors::Object& object = *floors::FindObject(drawing, "names");
  std::string name;
  for (auto _ : state) {
    name = floors::UniqueName(drawing, object, "plan");
    benchmark::DoNotOptimize(name);
  }
  if (name != Taken(taken + 1)) state.SkipWithError(("unexpected name " + name).c_str());
}

}  // namespace

void RegisterLinkNameBenchmarks() {
  for (std::size_t taken : {10, 1000}) {
    RegisterPair(
        "UniqueName", "GetUniqueName", "taken", static_cast<std::int64_t>(taken),
        [=](benchmark::State& state) { UniqueNameCommand(state, taken); },
        [=](benchmark::State& state) { UniqueNameFloor(state, taken); });
  }
}

}  // namespace bench
