// SPDX-License-Identifier: Apache-2.0
// The cost of one host call beyond the same question asked of the model:
// the presence question of a set on an object that has it. The table uses
// it to say how much of an operation's gap to its floor its host calls
// account for.
#include "bench_support.h"

namespace bench {

namespace {

void CallCommand(benchmark::State& state) {
  Session& session = SharedSession(1'000);
  auto object = session.Object("links1");
  host::GraphicObject& graphic = *object;
  const std::string name = "_Hyperlinks";
  for (auto _ : state) benchmark::DoNotOptimize(graphic.IsAttributeSetPresent(name));
  RecordCalls(state, 1, 1);
}

void CallFloor(benchmark::State& state) {
  Session& session = SharedSession(1'000);
  const model::ObjectModel& object = FindModel(session.Drawing(), "links1");
  const std::string name = "_Hyperlinks";
  for (auto _ : state) benchmark::DoNotOptimize(object.attribute_sets.Find(name) != nullptr);
}

}  // namespace

void RegisterCallBenchmarks() {
  RegisterPair("Call", "one host call: a set's presence question", "calls", 1, CallCommand,
               CallFloor);
}

}  // namespace bench
