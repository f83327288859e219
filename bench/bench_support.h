// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the benchmarks share: drawings built in memory, a substitute host
// with the command's library loaded and a session running on a drawing, a
// temporary folder, and the registration of an operation beside its floor.
//
// Every operation is measured twice in one run: as the command does it,
// through the host's object model, and as its floor, the same work done on
// plain arrays read from the same file by code that shares nothing with
// the program (bench/floors/). The command's benchmark also counts the host
// calls one operation makes and names the fewest that the behaviour needs.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addin/c_hyperlinks.h"
#include "addin/library.h"
#include "platform/scripted/scripted_screen.h"
#include "services/posix_platform.h"
#include "substitute/host.h"
#include "substitute/model.h"
#include "wiring/command_wiring.h"

namespace bench {

namespace model = substitute::model;

// A folder in the system's temporary folder, removed with the object, or
// by the next run when this one was killed.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string PathOf(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// The shape of a generated sheet "Plan": `objects` rectangles in a grid,
// ids "o1", "o2", ...; every `linked_every`-th object (0: none) carries
// `links_per_object` links in the set `link_set` (the first one marked
// default when the set is "_Hyperlinks"); every `hidden_every`-th object
// (0: none) lies on the hidden layer "Hidden", the others on "0".
struct SheetLayout {
  std::size_t objects = 0;
  std::size_t linked_every = 10;
  std::size_t links_per_object = 1;
  std::size_t hidden_every = 100;
  std::string link_set = "_Hyperlinks";
};

model::Drawing MakeDrawing(const SheetLayout& layout);

// The target of the i-th generated link: alternately a file link and a web
// link, so that deriving names takes both ways.
std::string LinkTarget(std::size_t object, std::size_t link);

// Adds an object `id` with `links` links named "link1" ... to the first
// sheet; the default marker goes on the last one, so that finding the
// default link reads every name.
model::ObjectModel& AddLinkedObject(model::Drawing& drawing, const std::string& id,
                                    std::size_t links);

// A substitute host with the command's library loaded and a drawing open.
class Session : substitute::HostObserver {
 public:
  // Opens `drawing` as `name` in a temporary folder (no file is written).
  explicit Session(model::Drawing drawing, const std::string& name = "bench.tsq");
  // Opens the drawing file `path`, as a user opens a drawing.
  struct FromFile {
    std::string path;
  };
  explicit Session(const FromFile& file);
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Starts the command session (Initialize runs, old links are converted).
  void Start();
  // The host object of an object of the active sheet.
  std::shared_ptr<host::GraphicObject> Object(const std::string& id);
  model::Drawing& Drawing() { return host.DrawingOf(document); }
  module::ModuleState& State() { return library.State(); }

  // Reports and escaped failures since the session was made; a benchmark
  // that sees one is wrong.
  std::size_t Problems() const { return problems_; }
  const std::string& FirstProblem() const { return first_problem_; }

  TempFolder folder;
  wiring::CommandWiring wiring;
  substitute::Host& host = wiring.Host();
  addin::Library& library = wiring.Library();
  std::shared_ptr<host::Document> document;

 private:
  void ErrorReported(const substitute::Report& report) override;
  void HandlerFailed(const std::string& event, const std::string& what) override;
  void Problem(const std::string& what);
  std::size_t problems_ = 0;
  std::string first_problem_;
};

// The file of the drawing `make` gives, written once per `name` into the
// run's temporary folder on first use, for benchmarks that work on drawings
// read from files as a user opens them. `extension` is the file's: ".tsq"
// for a drawing, ".sym" for a symbol file.
const std::string& DrawingFile(const std::string& name, const std::function<model::Drawing()>& make,
                               const std::string& extension = ".tsq");

// A started session on the file of a drawing made by MakeDrawing({objects})
// plus the objects "links1", "links10" and "links1000" (AddLinkedObject),
// opened on first use and kept for the rest of the run, so that benchmarks
// of one size share it.
Session& SharedSession(std::size_t objects);
// The file SharedSession(objects) opens, for the floors to read.
const std::string& SharedFile(std::size_t objects);

// The host calls of a session start on a sheet without objects.
std::uint64_t SessionStartCalls();

// The iterations of a benchmark that makes a session or reads a file of
// `objects` objects before each measured run: enough for a median, few
// enough that a run of a million objects takes seconds.
std::int64_t FixedIterations(std::size_t objects);

// The model of the object `id` of the drawing's first sheet.
model::ObjectModel& FindModel(model::Drawing& drawing, const std::string& id);

// Records on a command benchmark the host calls of one operation (the
// counter "calls") and the fewest the behaviour needs ("fewest").
void RecordCalls(benchmark::State& state, std::uint64_t calls, std::uint64_t fewest);
// Fails the benchmark when the session reported anything.
bool CheckQuiet(benchmark::State& state, const Session& session);

// Registers an operation's command benchmark and its floor under
// "KEY/UNIT:WORK/command" and "KEY/UNIT:WORK/floor"; the table printed
// after the run pairs them under `title`. `work` is a count of what the
// operation works on (objects, links, names) and `unit` names it.
// `iterations` above 0 fixes the count of measured runs.
void RegisterPair(const std::string& key, const std::string& title, const std::string& unit,
                  std::int64_t work, std::function<void(benchmark::State&)> command,
                  std::function<void(benchmark::State&)> floor, std::int64_t iterations = 0);

// The registration functions of each benchmark file, called by main.
void RegisterPointerBenchmarks();
void RegisterHighlightBenchmarks();
void RegisterConversionBenchmarks();
void RegisterLinkNameBenchmarks();
void RegisterFileBenchmarks();
// Runs the memory probe the file benchmarks start this program as
// ("--memory-probe read|save DRAWING RESULT-FILE"); false when the command
// line asks for something else.
bool RunMemoryProbe(int argc, char** argv);
// Runs one fresh-process step ("--fresh ...") or writes the fresh rows'
// drawings ("--make-files FOLDER"), as bench/fresh_probe.cpp says; false
// when the command line asks for something else.
bool RunFreshProbe(int argc, char** argv);
void RegisterStartBenchmarks();
void RegisterEditBenchmarks();
void RegisterFollowBenchmarks();
void RegisterCallBenchmarks();
void RegisterHitIndexBenchmarks();

// One operation as main's table shows it.
struct TableRow {
  std::string key;
  std::string title;
  std::string unit;
  std::int64_t work = 0;
};
const std::vector<TableRow>& RegisteredRows();

}  // namespace bench
