// SPDX-License-Identifier: Apache-2.0
#include "bench_support.h"

#include <atomic>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "host/attribute.h"
#include "substitute/tsq_file.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// Followed by the id of the run and the folder's number in it.
constexpr std::string_view kFolderPrefix = "tsq-bench-p";

// The id of the run that made a folder named "tsq-bench-p<pid>-<n>", or 0
// for a name of another pattern.
long RunOf(const std::string& name) {
  if (name.rfind(kFolderPrefix, 0) != 0) return 0;
  const std::string rest = name.substr(kFolderPrefix.size());
  const std::size_t dash = rest.find('-');
  // Nine digits at most, so the number stays below 1,000,000,000 and std::stol cannot overflow a
  // long, even one of 32 bits.
  if (dash == 0 || dash == std::string::npos || dash > 9) return 0;
  // The first character that is no digit must be the dash itself, which makes everything before it
  // digits.
  if (rest.find_first_not_of("0123456789") != dash) return 0;
  // At least one digit and nothing else may follow the dash: "tsq-bench-p412-0" gives 412, while
  // "tsq-bench-p412-" and "tsq-bench-p412-0x" give 0.
  if (dash + 1 == rest.size() || rest.find_first_not_of("0123456789", dash + 1) != std::string::npos) {
    return 0;
  }
  return std::stol(rest.substr(0, dash));
}

// A killed run leaves its drawings (gigabytes at a million objects): the
// first folder of a run removes those of earlier runs that are gone.
void RemoveFoldersOfEndedRuns(const fs::path& temp) {
  // With an error code, a folder that cannot be opened yields an empty range instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(temp, error)) {
    const long run = RunOf(entry.path().filename().string());
    if (run <= 0 || run == static_cast<long>(::getpid())) continue;
    std::error_code ignored;
    // A running process has a folder under /proc. When the question itself fails, the run counts
    // as alive and its folder stays.
    if (fs::exists("/proc/" + std::to_string(run), ignored) || ignored) continue;
    if (entry.is_directory(ignored)) fs::remove_all(entry.path(), ignored);
  }
}

}  // namespace

TempFolder::TempFolder() {
  // Shared by all instances in the process, so two folders never get the same number, even when
  // made from different threads.
  static std::atomic<unsigned> counter{0};
  const fs::path temp = fs::temp_directory_path();
  const unsigned number = counter++;
  if (number == 0) RemoveFoldersOfEndedRuns(temp);
  path_ = temp / (std::string(kFolderPrefix) + std::to_string(::getpid()) + "-" +
                  std::to_string(number));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempFolder::PathOf(const std::string& name) const { return (path_ / name).string(); }

// Callers count links from 1, so an object with a single link gets a web link: (10, 1) gives the
// web form containing "10-1", (10, 2) the file form ending in "Plan10-2.TSQ".
std::string LinkTarget(std::size_t object, std::size_t link) {
  const std::string number = std::to_string(object) + "-" + std::to_string(link);
  if (link % 2 == 0) return "file://C:\\Drawings\\Plans\\Plan" + number + ".TSQ";
  return "http://www.Example.com/site/" + number + "/index.html";
}

model::Drawing MakeDrawing(const SheetLayout& layout) {
  model::Drawing drawing;
  // "Plan" has to be added first: AddLinkedObject and FindModel work on sheets[0].
  model::SheetModel& sheet = model::AddSheet(drawing, "Plan");
  model::AddLayer(sheet, "0");
  model::AddLayer(sheet, "Hidden", false);
  model::AddLayer(model::AddSheet(drawing, "Details"), "0");
  // The three extra places are for the objects SharedFile appends after the grid.
  sheet.objects.reserve(layout.objects + 3);
  constexpr std::size_t kColumns = 1000;
  for (std::size_t i = 1; i <= layout.objects; ++i) {
    // Cells are 20 apart and rectangles 10 wide, so neighbours never touch. Object 999 lies at
    // (19980, 0), object 1000 at (0, 20) and object 2001 at (20, 40); the cell at (0, 0) stays
    // empty because i starts at 1.
    const double x = static_cast<double>(i % kColumns) * 20.0;
    const double y = static_cast<double>(i / kColumns) * 20.0;
    // The test for 0 comes first because a remainder by 0 is undefined. With the default layout,
    // 1,000 objects include 10 hidden and 100 linked ones, and the hidden ones are all linked too.
    const bool hidden = layout.hidden_every != 0 && i % layout.hidden_every == 0;
    model::ObjectModel& object =
        model::AddObject(sheet, "o" + std::to_string(i), model::Shape::kRect, {x, y, 10.0, 10.0},
                         hidden ? "Hidden" : "0");
    if (layout.linked_every == 0 || i % layout.linked_every != 0) continue;
    model::AttributeSetModel& set = model::AddAttributeSet(object, layout.link_set);
    const bool current = layout.link_set == "_Hyperlinks";
    for (std::size_t link = 1; link <= layout.links_per_object; ++link) {
      // The set "_Hyperlinks" gets "link1<DEFAULT>", "link2" and so on; a set of another name gets
      // "L1", "L2" without a marker.
      std::string name = current ? "link" + std::to_string(link) : "L" + std::to_string(link);
      if (current && link == 1) name += "<DEFAULT>";
      model::AddAttribute(set, std::move(name), host::kTextAttributeType, LinkTarget(i, link));
    }
  }
  return drawing;
}

model::ObjectModel& AddLinkedObject(model::Drawing& drawing, const std::string& id,
                                    std::size_t links) {
  // The negative position keeps the object clear of the grid, whose coordinates start at 0. The
  // drawing must already have a first sheet.
  model::ObjectModel& object = model::AddObject(*drawing.sheets[0], id, model::Shape::kRect,
                                                {-100.0, -100.0, 10.0, 10.0}, "0");
  model::AttributeSetModel& set = model::AddAttributeSet(object, "_Hyperlinks");
  for (std::size_t link = 1; link <= links; ++link) {
    std::string name = "link" + std::to_string(link);
    if (link == links) name += "<DEFAULT>";
    model::AddAttribute(set, std::move(name), host::kTextAttributeType, LinkTarget(0, link));
  }
  return object;
}

// ---- Session ----------------------------------------------------------------

namespace {
substitute::HostOptions QuietHost() {
  substitute::HostOptions options;
  // Reports are counted below; printing them would flood the console.
  options.print_reports = false;
  return options;
}

wiring::WiringOptions QuietWiring() {
  wiring::WiringOptions options;
  options.host = QuietHost();
  return options;
}
}  // namespace

Session::Session(model::Drawing drawing, const std::string& name) : wiring(QuietWiring()) {
  // Observing starts before the document is adopted, so that reports made while it opens are
  // counted too.
  host.AddObserver(this);
  document = host.AdoptDocument(std::move(drawing), folder.PathOf(name));
}

Session::Session(const FromFile& file) : wiring(QuietWiring()) {
  host.AddObserver(this);
  document = host.OpenDocument(file.path);
}

Session::~Session() {
  // The observer stays registered while the command is released, then leaves before the members
  // go: first_problem_ is destroyed before wiring, and a later report would write to a dead
  // string.
  wiring.ReleaseCommand();
  host.RemoveObserver(this);
}

void Session::Start() {
  wiring.StartCommand();
  // Recorded rather than thrown; it reaches the benchmark's result when CheckQuiet looks at the
  // session.
  if (!host.CommandRunning()) Problem("the command did not start");
}

std::shared_ptr<host::GraphicObject> Session::Object(const std::string& id) {
  auto object = host.FindObject(id);
  if (!object) throw std::runtime_error("no object " + id);
  return object;
}

void Session::ErrorReported(const substitute::Report& report) {
  Problem("report under " + report.label + ": " + report.description);
}

void Session::HandlerFailed(const std::string& event, const std::string& what) {
  Problem("escaped from " + event + ": " + what);
}

void Session::Problem(const std::string& what) {
  // Only the first message is kept, while the count goes on.
  if (problems_++ == 0) first_problem_ = what;
}

const std::string& SharedFile(std::size_t objects) {
  return DrawingFile("shared-" + std::to_string(objects), [objects] {
    SheetLayout layout;
    layout.objects = objects;
    model::Drawing drawing = MakeDrawing(layout);
    for (std::size_t links : {1, 10, 1000}) {
      AddLinkedObject(drawing, "links" + std::to_string(links), links);
    }
    return drawing;
  });
}

Session& SharedSession(std::size_t objects) {
  static std::map<std::size_t, std::unique_ptr<Session>> sessions;
  // A new size gets an empty slot here. If opening the session throws, the slot stays empty and
  // the next call tries again.
  std::unique_ptr<Session>& session = sessions[objects];
  if (!session) {
    session = std::make_unique<Session>(Session::FromFile{SharedFile(objects)});
    session->Start();
  }
  return *session;
}

const std::string& DrawingFile(const std::string& name, const std::function<model::Drawing()>& make,
                               const std::string& extension) {
  static TempFolder folder;
  static std::map<std::string, std::string> files;
  // References into a std::map survive later insertions, so the returned path stays valid. A
  // repeated name and extension returns the first file without calling `make`.
  std::string& path = files[name + extension];
  if (path.empty()) {
    const std::string file = folder.PathOf(name + extension);
    substitute::WriteTsqFile(make(), file);
    // Set only after the write, so that a failed write leaves the entry empty and is repeated on
    // the next call.
    path = file;
  }
  return path;
}

std::uint64_t SessionStartCalls() {
  static const std::uint64_t calls = [] {
    Session session(MakeDrawing(SheetLayout{}));
    // Drops the calls made while opening the drawing, leaving only those of Start.
    session.host.Calls().ResetCounts();
    session.Start();
    return session.host.Calls().TotalCalls();
  }();
  return calls;
}

std::int64_t FixedIterations(std::size_t objects) {
  if (objects >= 1'000'000) return 2;
  if (objects >= 100'000) return 5;
  if (objects >= 10'000) return 20;
  return 50;
}

// A linear search that passes the whole grid before it reaches appended objects such as "links1",
// so call it outside the measured loop.
model::ObjectModel& FindModel(model::Drawing& drawing, const std::string& id) {
  for (const auto& object : drawing.sheets[0]->objects) {
    if (object->id == id) return *object;
  }
  throw std::runtime_error("no object " + id);
}

// ---- registration -----------------------------------------------------------

void RecordCalls(benchmark::State& state, std::uint64_t calls, std::uint64_t fewest) {
  state.counters["calls"] = static_cast<double>(calls);
  state.counters["fewest"] = static_cast<double>(fewest);
}

bool CheckQuiet(benchmark::State& state, const Session& session) {
  if (session.Problems() == 0) return true;
  // SkipWithError does not leave the caller's loop; the caller has to stop on false.
  state.SkipWithError(session.FirstProblem().c_str());
  return false;
}

namespace {
std::vector<TableRow>& Rows() {
  static std::vector<TableRow> rows;
  return rows;
}

std::string Prefix(const std::string& key, const std::string& unit, std::int64_t work) {
  return key + "/" + unit + ":" + std::to_string(work);
}
}  // namespace

const std::vector<TableRow>& RegisteredRows() { return Rows(); }

void RegisterPair(const std::string& key, const std::string& title, const std::string& unit,
                  std::int64_t work, std::function<void(benchmark::State&)> command,
                  std::function<void(benchmark::State&)> floor, std::int64_t iterations) {
  const std::string prefix = Prefix(key, unit, work);
  // The command comes first, its floor right after. The elements of an initializer list are const,
  // so each registration takes its own copy of the body.
  for (auto& [side, body] :
       {std::pair{"/command", std::move(command)}, std::pair{"/floor", std::move(floor)}}) {
    auto* registered = benchmark::RegisterBenchmark((prefix + side).c_str(), body)
                           ->Unit(benchmark::kMicrosecond)
                           ->UseRealTime();
    // At 0 the library chooses the count itself.
    if (iterations > 0) registered->Iterations(iterations);
  }
  // One row stands for both benchmarks; its key, unit and work must match those in the prefix for
  // the table to pair them.
  Rows().push_back({key, title, unit, work});
}

}  // namespace bench
