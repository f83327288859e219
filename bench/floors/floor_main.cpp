// SPDX-License-Identifier: Apache-2.0
// tsq_floor: the floors, each run in a process of its own, as the user's
// program runs. It prints "name seconds" lines, one per step it timed.
//
//   tsq_floor open FILE         the On Demand walk of the file (no model)
//   tsq_floor session FILE      read the file into plain arrays, then the
//                               session's steps on them in a user's order
//   tsq_floor save FILE OUT     read, then write the drawing to OUT
//   tsq_floor convert FILE      read, then the start that converts old links
//
// Exit status 0 when every step found what it should; 1 otherwise, with the
// reason on the error stream.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "floors/grid.h"
#include "floors/plain_reader.h"
#include "floors/plain_writer.h"
#include "floors/walks.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& step) {
  const Clock::time_point start = Clock::now();
  step();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Print(const char* name, double seconds) { std::printf("%s %.9g\n", name, seconds); }

[[noreturn]] void Wrong(const std::string& what) {
  std::fprintf(stderr, "tsq_floor: %s\n", what.c_str());
  std::exit(1);
}

// The points the session moves between: over the topmost of the three
// linked objects at (-100, -100) that the benchmark drawings carry.
constexpr double kX1 = -95.0;
constexpr double kX2 = -94.0;
constexpr double kY = -95.0;
constexpr int kMoves = 20000;
constexpr int kTicks = 2000;

void Session(const std::string& path) {
  floors::Drawing drawing = floors::ReadDrawing(path);
  const floors::Sheet& sheet = drawing.sheets.at(drawing.active_sheet);
  Print("start", Seconds([&] { floors::StartWalk(drawing, sheet); }));

  // The first move makes the grid; later ones only ask it.
  floors::Feedback feedback;
  std::unique_ptr<floors::Grid> grid;
  Print("move_first", Seconds([&] {
          grid = std::make_unique<floors::Grid>(drawing, sheet);
          floors::Move(drawing, kX1, kY, grid->TopmostAt(kX1, kY), feedback);
        }));
  if (feedback.cursor != floors::kLinkCursor) Wrong("the first move found no links");
  double x = kX1;
  Print("move_later", Seconds([&] {
                        for (int i = 0; i < kMoves; ++i) {
                          x = x == kX1 ? kX2 : kX1;
                          floors::Move(drawing, x, kY, grid->TopmostAt(x, kY), feedback);
                        }
                      }) / kMoves);
  if (feedback.current == nullptr || floors::IdOf(drawing, *feedback.current) != "links1000") {
    Wrong("the moves found another object than links1000");
  }
  Print("tick", Seconds([&] {
                  for (int i = 0; i < kTicks; ++i) floors::Tick(drawing, feedback);
                }) / kTicks);
  if (feedback.tooltip != "link1000") Wrong("the tick did not find the default link");

  std::vector<std::uint32_t> marked;
  Print("highlight_first", Seconds([&] { floors::Highlight(drawing, sheet, marked); }));
  const std::size_t first = marked.size();
  Print("highlight_later", Seconds([&] { floors::Highlight(drawing, sheet, marked); }));
  if (marked.empty() || marked.size() != first) Wrong("the walks marked different objects");
  Print("restart", Seconds([&] { floors::StartWalk(drawing, sheet); }));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 2 && args[0] == "open") {
      std::size_t seen = 0;
      Print("open", Seconds([&] { seen = floors::WalkFile(args[1]); }));
      if (seen == 0) Wrong("the walk saw nothing");
    } else if (args.size() == 2 && args[0] == "session") {
      Session(args[1]);
    } else if (args.size() == 3 && args[0] == "save") {
      const floors::Drawing drawing = floors::ReadDrawing(args[1]);
      Print("save", Seconds([&] { floors::SaveDrawing(drawing, args[2]); }));
    } else if (args.size() == 2 && args[0] == "convert") {
      floors::Drawing drawing = floors::ReadDrawing(args[1]);
      const floors::Sheet& sheet = drawing.sheets.at(drawing.active_sheet);
      Print("convert", Seconds([&] { floors::StartWalk(drawing, sheet); }));
      const floors::Object& last = drawing.objects[sheet.first_object + sheet.object_count - 1];
      if (floors::FindSet(drawing, last, floors::kLinkSet) == floors::kNone) {
        Wrong("the start converted nothing");
      }
    } else {
      std::fprintf(stderr,
                   "usage: tsq_floor open FILE | session FILE | save FILE OUT | convert FILE\n");
      return 2;
    }
  } catch (const std::exception& error) {
    Wrong(error.what());
  }
  return 0;
}
