// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/transcript.h"

#include <utility>

#include "apps/replay/text_format.h"
#include "host/popup_menu_control.h"

namespace replay {

// Writes what the host and the command report as lines of text on one stream, in the order the
// calls arrive. Each event method builds its text and hands it to Line, shortening document paths
// against the base folder. The last prompt and cursor are remembered so that repeats are dropped.
// A menu's remark and its replacement contents are set ahead of time and used up by the next
// MenuShown.
Transcript::Transcript(std::ostream& out, std::string base_folder, ObjectNamer namer)
    : out_(out), base_folder_(std::move(base_folder)), namer_(std::move(namer)) {}

void Transcript::Line(const std::string& line) { out_ << line << '\n'; }

void Transcript::SetNextMenuRemark(std::string remark) { menu_remark_ = std::move(remark); }

std::string Transcript::Path(const std::string& path) const {
  return DisplayPath(path, base_folder_);
}

void Transcript::ProgramStarted(const std::string& program,
                                const std::vector<std::string>& arguments) {
  // A simple name stays bare, but a blank, quote or backslash forces quoting: C:\x.exe is shown as
  // "C:\\x.exe". Arguments are quoted regardless, so an empty one still appears as "".
  bool plain = !program.empty() && program.find_first_of(" \t\n\r\"\\") == std::string::npos;
  std::string line = "started " + (plain ? program : Quoted(program));
  for (const std::string& argument : arguments) line += " " + Quoted(argument);
  Line(line);
}

void Transcript::TooltipShown(const std::string& text, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t height, bool activated) {
  std::string line = "tooltip " + Quoted(text) + " at " + std::to_string(x) + " " +
                     std::to_string(y) + " size " + std::to_string(width) + "x" +
                     std::to_string(height);
  // The tooltip must leave the focus with the drawing; say so when it took it.
  if (activated) line += " (activated)";
  Line(line);
}

void Transcript::TooltipHidden() { Line("tooltip hidden"); }

// Prompt and cursor lines appear only when what the user sees changes: the
// command sets both on every pointer move.
void Transcript::StatusTextChanged(const std::string& text) {
  if (text == prompt_) return;
  prompt_ = text;
  Line("prompt " + Quoted(text));
}

void Transcript::CursorChanged(const std::string& /*resource_file*/, std::int32_t cursor_id) {
  // Only the id is compared; the resource file plays no part in whether a line is written.
  if (cursor_ == cursor_id) return;
  cursor_ = cursor_id;
  Line("cursor " + std::to_string(cursor_id));
}

void Transcript::ErrorReported(const substitute::Report& report) {
  std::string line = "report " + report.label + ": number " + std::to_string(report.number) + ": " +
                     report.description + " (" + report.source + ")";
  // The style is mentioned only when it differs from 48; a style of 16 adds [style 16].
  if (report.style != 48) line += " [style " + std::to_string(report.style) + "]";
  Line(line);
}

void Transcript::DocumentOpened(const std::shared_ptr<host::Document>& document) {
  // A null document still gets its line, with ? for the name.
  std::string name = document ? document->FullName() : std::string("?");
  Line("opened " + Path(name));
}

void Transcript::DocumentClosed(const std::string& full_name) { Line("closed " + Path(full_name)); }

void Transcript::DocumentSaved(const std::string& full_name) { Line("saved " + Path(full_name)); }

void Transcript::SheetActivated(const std::string& document, const std::string& sheet) {
  Line("sheet " + Path(document) + " " + Quoted(sheet));
}

void Transcript::HighlightChanged(
    const std::vector<std::shared_ptr<host::GraphicObject>>& objects) {
  // An empty highlight is an event of its own and gets a word, so the line never ends after
  // "highlight".
  if (objects.empty()) {
    Line("highlight none");
    return;
  }
  std::string line = "highlight";
  for (const auto& object : objects) line += " " + namer_(object);
  Line(line);
}

void Transcript::Refreshed() { Line("refresh"); }

void Transcript::ZoomChanged(double factor) { Line("zoom " + FormatNumber(factor)); }

void Transcript::WindowCommandRun() { Line("window command"); }

void Transcript::SetNextMenuShown(substitute::Menu shown) { menu_shown_ = std::move(shown); }

void Transcript::MenuShown(const substitute::Menu& asked, std::int32_t chosen) {
  // A menu set through SetNextMenuShown takes the place of the one asked for. It is copied out
  // first, since the reset below destroys the stored one and keeps it from being used for a later
  // menu.
  const substitute::Menu menu = menu_shown_.value_or(asked);
  menu_shown_.reset();
  Line("menu at " + FormatNumber(menu.x) + " " + FormatNumber(menu.y));
  std::string chosen_text;
  for (const auto& item : menu.items) {
    // Separators are recognised by their bit, whatever other flags are set, and skipped before the
    // id is looked at, so one can never supply the chosen text.
    if (item.flags & host::kMenuItemSeparator) {
      Line("  ---");
      continue;
    }
    std::string line = "  " + std::to_string(item.id) + " " + Quoted(item.text);
    // Compared as a whole value: grayed combined with another flag falls to the next branch and
    // prints the number, so no flag goes unseen.
    if (item.flags == host::kMenuItemGrayed) {
      line += " (grayed)";
    } else if (item.flags != host::kMenuItemNormal) {
      line += " (flags " + std::to_string(item.flags) + ")";
    }
    Line(line);
    // With duplicate ids, the first item that has a text wins.
    if (item.id == chosen && chosen_text.empty()) chosen_text = item.text;
  }
  // Zero means that nothing was chosen. An id that matches no item is still printed, followed by
  // "" as its text.
  std::string result = chosen == 0 ? std::string("  -> dismissed")
                                   : "  -> " + std::to_string(chosen) + " " + Quoted(chosen_text);
  if (!menu_remark_.empty()) result += " (" + menu_remark_ + ")";
  // Cleared even when unused, so a remark belongs to one menu only.
  menu_remark_.clear();
  Line(result);
}

void Transcript::CommandStarted() { Line("command started"); }

void Transcript::CommandEnded() { Line("command ended"); }

void Transcript::HandlerFailed(const std::string& event, const std::string& what) {
  // Counted as well as printed, so failures can be totalled without reading the text.
  ++handler_failures_;
  Line("host: handler failed " + event + ": " + what);
}

}  // namespace replay
