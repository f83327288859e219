// SPDX-License-Identifier: Apache-2.0
// The command's side of the fresh-process rows: this program started again
// for one run, as a user's program starts, doing the steps the floors'
// program (bench/floors/floor_main.cpp) does on its plain data, and printing
// "name seconds" for each step it timed. tsq_fresh starts both and compares.
//
//   tsq_bench --fresh open FILE          Host::OpenDocument
//   tsq_bench --fresh session FILE       open, then a user's session on it
//   tsq_bench --fresh save FILE OUT      open a copy at OUT, then save it there
//   tsq_bench --fresh convert FILE       open, then the start that converts
//   tsq_bench --make-files FOLDER        writes the drawings the rows use
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "highlight/highlight.h"
#include "substitute/tsq_file.h"
#include "tooltip/frm_tooltip.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& step) {
  const Clock::time_point start = Clock::now();
  step();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Print(const char* name, double seconds) { std::printf("%s %.9g\n", name, seconds); }

[[noreturn]] void Wrong(const std::string& what) {
  std::fprintf(stderr, "tsq_bench --fresh: %s\n", what.c_str());
  std::exit(1);
}

// The same points and counts as the floors' program.
constexpr double kX1 = -95.0;
constexpr double kX2 = -94.0;
constexpr double kY = -95.0;
constexpr int kMoves = 20000;
constexpr int kTicks = 2000;

void CheckQuiet(const Session& session) {
  if (session.Problems() != 0) Wrong(session.FirstProblem());
}

void FreshSession(const std::string& path) {
  Session session(Session::FromFile{path});
  Print("start", Seconds([&] { session.Start(); }));
  Print("move_first", Seconds([&] { session.host.MouseMove(kX1, kY); }));
  if (session.host.CursorId() != 102) Wrong("the first move did not show the link cursor");
  double x = kX1;
  Print("move_later", Seconds([&] {
                        for (int i = 0; i < kMoves; ++i) {
                          x = x == kX1 ? kX2 : kX1;
                          session.host.MouseMove(x, kY);
                        }
                      }) / kMoves);
  Print("tick", Seconds([&] {
                  for (int i = 0; i < kTicks; ++i) session.host.Tick();
                }) / kTicks);
  if (session.State().ToolTipForm->Label1().caption != "link1000") {
    Wrong("the tick did not show the default link's name");
  }
  Print("highlight_first", Seconds([&] { highlight::ShowHyperlinks(session.library); }));
  const std::size_t first = session.host.Highlighted().size();
  Print("highlight_later", Seconds([&] { highlight::ShowHyperlinks(session.library); }));
  if (first == 0 || session.host.Highlighted().size() != first) {
    Wrong("the walks marked different objects");
  }
  session.wiring.ReleaseCommand();
  Print("restart", Seconds([&] { session.Start(); }));
  CheckQuiet(session);
}

// The drawings of the rows: the shared sheets (a tenth linked, the three
// objects with 1, 10 and 1,000 links under the pointer's points) and the
// sheets whose every object keeps two links in the old layout.
void MakeFiles(const std::string& folder) {
  for (std::size_t objects : {10'000, 100'000, 1'000'000}) {
    const std::string size = std::to_string(objects);
    std::filesystem::copy_file(SharedFile(objects), folder + "/shared-" + size + ".tsq",
                               std::filesystem::copy_options::overwrite_existing);
    SheetLayout old;
    old.objects = objects;
    old.linked_every = 1;
    old.links_per_object = 2;
    old.hidden_every = 0;
    old.link_set = "Hyperlinks";
    substitute::WriteTsqFile(MakeDrawing(old), folder + "/old-layout-" + size + ".tsq");
  }
  std::ofstream(folder + "/empty.tsqs") << "";
}

}  // namespace

bool RunFreshProbe(int argc, char** argv) {
  if (argc < 3) return false;
  const std::string mode = argv[1];
  if (mode != "--fresh" && mode != "--make-files") return false;
  const std::vector<std::string> args(argv + 2, argv + argc);
  try {
    if (mode == "--make-files" && args.size() == 1) {
      MakeFiles(args[0]);
    } else if (args.size() == 2 && args[0] == "open") {
      substitute::Host host;
      std::shared_ptr<host::Document> document;
      Print("open", Seconds([&] { document = host.OpenDocument(args[1]); }));
      if (host.DrawingOf(document).sheets.empty()) Wrong("nothing loaded");
    } else if (args.size() == 2 && args[0] == "session") {
      FreshSession(args[1]);
    } else if (args.size() == 3 && args[0] == "save") {
      // Saved where it was opened from: a copy of the file at OUT.
      std::filesystem::copy_file(args[1], args[2],
                                 std::filesystem::copy_options::overwrite_existing);
      Session session(Session::FromFile{args[2]});
      Print("save", Seconds([&] { session.host.SaveDocument(session.document); }));
      CheckQuiet(session);
    } else if (args.size() == 2 && args[0] == "convert") {
      Session session(Session::FromFile{args[1]});
      Print("convert", Seconds([&] { session.Start(); }));
      const auto& objects = session.Drawing().sheets[0]->objects;
      if (objects.back()->attribute_sets.Find("_Hyperlinks") == nullptr) {
        Wrong("the start converted nothing");
      }
      CheckQuiet(session);
    } else {
      Wrong("unknown arguments");
    }
  } catch (const std::exception& error) {
    Wrong(error.what());
  }
  return true;
}

}  // namespace bench
