// SPDX-License-Identifier: Apache-2.0
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "addin/c_hyperlinks.h"
#include "addin/library.h"
#include "host/attribute.h"
#include "links/names.h"
#include "links/targets.h"
#include "links/text.h"
#include "navigation/follow_link.h"
#include "platform/scripted/scripted_processes.h"
#include "platform/scripted/scripted_screen.h"
#include "services/posix_platform.h"
#include "substitute/host.h"
#include "substitute/tsq_file.h"
#include "targets.h"
#include "wiring/command_wiring.h"

namespace fuzz {

namespace {

namespace model = substitute::model;

// The path holds a blank on purpose of the comparison in CheckFollowLink: a start that split the
// command at blanks would give `/opt/Web` as the program and fail there.
constexpr const char* kWebProgram = "/opt/Web Browser/browser";

// Gives the sheets a layer "0", the name LinkSession passes again when it adds its object.
model::Drawing DrawingWithSheets(std::vector<std::string> names, model::Kind kind) {
  model::Drawing drawing;
  drawing.kind = kind;
  for (auto& name : names) model::AddLayer(model::AddSheet(drawing, std::move(name)), "0");
  return drawing;
}

// A folder with drawings and a symbol file that links may name: "{dir}" in
// an input stands for it. (The working folder stays as it is: libFuzzer
// reads its corpus by the paths it was given.)
class LinkedFiles {
 public:
  LinkedFiles() {
    // The process id keeps fuzzers running side by side apart; with a shared folder, the first to
    // exit would remove the files under the others.
    folder_ =
        std::filesystem::temp_directory_path() / ("tsq-fuzz-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // The sheet "A!B" and the file "we!rd.tsq" hold the "!" that also parts path and sheet in a
    // link, so inputs can reach links where that split is ambiguous.
    const auto other = DrawingWithSheets({"Plan", "Details", "A!B"}, model::Kind::kDrawing);
    for (const char* name : {"other.tsq", "upper.TSQ", "we!rd.tsq"}) {
      substitute::WriteTsqFile(other, (folder_ / name).string());
    }
    substitute::WriteTsqFile(DrawingWithSheets({"Symbol"}, model::Kind::kSymbol),
                             (folder_ / "part.sym").string());
  }
  ~LinkedFiles() {
    // With an error code the removal does not throw on a file system error; an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  std::string Folder() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
};

// Built on first use and shared by all inputs of the process, so the files are written once and
// removed when the static is destroyed at normal exit.
const LinkedFiles& Files() {
  static const LinkedFiles files;
  return files;
}

// `labels` and `descriptions` grow together, so one index names the same report in both;
// CheckFollowLink relies on this.
class Log : public substitute::HostObserver {
 public:
  void ErrorReported(const substitute::Report& report) override {
    labels.push_back(report.label);
    descriptions.push_back(report.description);
  }
  void HandlerFailed(const std::string& event, const std::string& what) override {
    escaped.push_back(event + ": " + what);
  }
  std::vector<std::string> labels;
  std::vector<std::string> descriptions;
  std::vector<std::string> escaped;
};

substitute::HostOptions Quiet() {
  substitute::HostOptions options;
  options.print_reports = false;
  return options;
}

// A command session on plan.tsq whose current object "linked" carries a
// link and, when `entry` is given, the sheet entry `entry` for `target`.
class LinkSession {
 public:
  LinkSession(const std::string& target, const std::string* entry)
      : wiring([] {
          wiring::WiringOptions options;
          options.host = Quiet();
          return options;
        }()) {
    // The scripted processes and associations go in before the command starts, so a followed web
    // link is recorded in `processes` for the checks to read.
    platform.SetProcesses(processes);
    platform.SetFileAssociations(associations);
    associations.Register(".htm", kWebProgram);
    // Observed before StartCommand, so that a report made while starting is seen too.
    host.AddObserver(&log);
    model::Drawing drawing = DrawingWithSheets({"Plan", "Details"}, model::Kind::kDrawing);
    model::ObjectModel& linked =
        model::AddObject(*drawing.sheets[0], "linked", model::Shape::kRect, {0, 0, 10, 10}, "0");
    model::AddAttribute(model::AddAttributeSet(linked, links::kLinkSetName),
                        std::string("link") + links::kDefaultMarker, host::kTextAttributeType,
                        target);
    // The entry is filed under the target's own text: for target "a.tsq" and entry "a.tsq!Plan"
    // the attribute is named "a.tsq" and holds "a.tsq!Plan".
    if (entry != nullptr) {
      model::AddAttribute(model::AddAttributeSet(linked, links::kSheetEntrySetName), target,
                          host::kTextAttributeType, *entry);
    }
    // The drawing is handed over from memory under a path beside the linked files, so
    // "{dir}/plan.tsq" names the current drawing.
    host.AdoptDocument(std::move(drawing), Files().PathOf("plan.tsq"));
    wiring.StartCommand();
    // Looked up through the host, because `linked` refers into the model that was moved away
    // above.
    library.State().CurrentObject = host.FindObject("linked");
  }
  // The command is released while the log still listens. The log is then taken off the host before
  // the members go.
  ~LinkSession() {
    wiring.ReleaseCommand();
    host.RemoveObserver(&log);
  }

  // The order of the members matters: `associations` is built on `processes`, and the three
  // references at the end are taken from `wiring`. `wiring` is destroyed before the log and the
  // scripted parts declared ahead of it.
  platform::scripted::ScriptedProcesses processes;
  platform::scripted::ScriptedFileAssociations associations{processes};
  Log log;
  wiring::CommandWiring wiring;
  substitute::Host& host = wiring.Host();
  platform::services::PosixPlatform& platform = wiring.Platform();
  addin::Library& library = wiring.Library();
};

// Checks rules that hold for any text instead of expected results, so arbitrary input can be
// judged. Empty results pass the substring and prefix tests.
void CheckNameRules(const std::string& text) {
  using links::AsciiLower;
  const std::string derived = links::DeriveName(text);
  Check(AsciiLower(derived) == derived, "a derived name with capitals: " + derived);
  Check(AsciiLower(text).find(derived) != std::string::npos,
        "a derived name that is not part of the target: " + derived);

  const std::string stripped = links::StripNumberSuffix(text);
  // rfind from position 0 can match at the start alone, which makes it a prefix test.
  Check(text.rfind(stripped, 0) == 0, "StripNumberSuffix gave no prefix: " + stripped);
  // "Plan(2)" may come back shortened, while "Plan(2) x" must come back whole. The test for empty
  // goes first because back() needs a character.
  if (text.empty() || text.back() != ')') {
    Check(stripped == text, "StripNumberSuffix changed a name without a closing parenthesis");
  }

  const std::string name = links::StripDefault(text);
  Check(text.rfind(name, 0) == 0, "StripDefault gave no prefix: " + name);
  Check(name.find(links::kDefaultMarker) == std::string::npos, "StripDefault kept the marker");
  if (text.find(links::kDefaultMarker) == std::string::npos) {
    Check(name == text, "StripDefault changed a name without the marker");
  }
}

void CheckFollowLink(const std::string& target, const std::string* entry) {
  LinkSession session(target, entry);
  Check(session.host.CommandRunning(), "the session did not start");
  // A clean log here means that the reports counted below come from following the link. The
  // message is built even when the check holds, hence the second test before labels[0].
  Check(session.log.labels.empty(),
        "the session start reported " + (session.log.labels.empty() ? "" : session.log.labels[0]));
  try {
    navigation::FollowLink(session.library, target);
  } catch (const std::exception& error) {
    Check(false, std::string("FollowLink let a failure escape: ") + error.what());
  }
  // Runs what the host has queued before the log, the documents and the command's state are
  // judged.
  session.host.RunPending();
  Check(session.log.escaped.empty(), "a failure escaped into the host");
  static const std::set<std::string> kLabels = {"MHyperlinks:FollowLink()",
                                                "MHyperlinks:IsCurrentFile()"};
  for (std::size_t i = 0; i < session.log.labels.size(); ++i) {
    Check(kLabels.count(session.log.labels[i]) == 1, "a report under " + session.log.labels[i]);
    // Reading a device for ever ends only when memory runs out.
    Check(session.log.descriptions[i] != "Out of memory", "following the link ran out of memory");
  }
  Check(session.log.labels.size() <= 1, "more than one report");
  // No file has a name with a NUL: the host opened none under such a name.
  for (const auto& document : session.host.OpenDocuments()) {
    Check(document->FullName().find('\0') == std::string::npos,
          "a document opened under a name with a NUL character");
  }

  const auto& started = session.processes.Started();
  // This test goes first because a drawing, symbol or web link can hold a control character too,
  // and the refusal outranks the rules of its kind.
  if (links::FirstControlCharacter(target)) {
    // Refused whatever its kind: said once, nothing opened or started.
    Check(session.log.labels.size() == 1, "a link holding a control character was not refused");
    Check(started.empty(), "a link holding a control character started a program");
    // The one document is the plan.tsq that the session adopted.
    Check(session.host.OpenDocuments().size() == 1,
          "a link holding a control character opened a document");
    Check(session.host.CommandRunning(), "a refused link ended the command");
  } else if (links::IsDrawingLink(target) || links::IsSymbolLink(target)) {
    Check(started.empty(), "a drawing or symbol link started a program");
    // A target that passes both tests counts as a drawing link.
    const bool symbol = !links::IsDrawingLink(target);
    // The kind is judged by the target, but the sheet by the entry when there is one: target
    // "a.tsq" with an entry whose path part is "a.tsq!Plan" has a sheet.
    const std::string followed = entry != nullptr ? *entry : target;
    // A link that was followed without a report ends the command; a
    // drawing link without "!" after its scheme does nothing.
    const bool has_sheet = links::PathOfFileLink(followed).find('!') != std::string::npos;
    // After a report nothing is asked of the command's state, since a link that failed need not
    // end it.
    if (session.log.labels.empty() && (symbol || has_sheet)) {
      Check(!session.host.CommandRunning(), "a followed link did not end the command");
    }
  } else {
    Check(session.host.CommandRunning(), "a web link ended the command");
    // A program would take a target such as "--version" for an option, so it must be refused with
    // a report and not passed on.
    if (!target.empty() && target.front() == '-') {
      Check(started.empty(), "a link that looks like an option was passed to the program");
      Check(session.log.labels.size() == 1, "a link that looks like an option was not refused");
    } else {
      Check(session.log.labels.empty(), "a web link reported a failure");
      // An empty link starts the program on its own.
      const std::vector<std::string> arguments =
          target.empty() ? std::vector<std::string>{} : std::vector<std::string>{target};
      // The target must arrive unsplit: "a b" is one argument, not two.
      Check(started.size() == 1 && started[0].program == kWebProgram &&
                started[0].arguments == arguments,
            "the web program was not started with the link as its one argument");
    }
  }
}

}  // namespace

void LinkText(std::string_view input) {
  std::string text(input);
  const std::string folder = Files().Folder();
  for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at)) {
    text.replace(at, 5, folder);
    // Goes on behind the inserted path, so a folder name that itself contained "{dir}" would not
    // be replaced again without end.
    at += folder.size();
  }
  // The first line is the target and the rest the entry, later line breaks included:
  // "a.tsq\nb!Plan" gives "a.tsq" and "b!Plan". Without a line break the whole text is the target.
  const std::size_t newline = text.find('\n');
  const std::string target = text.substr(0, newline);
  std::string entry;
  if (newline != std::string::npos) entry = text.substr(newline + 1);

  // The whole text is checked as well, so the name rules also meet names with line breaks.
  CheckNameRules(text);
  CheckNameRules(target);
  // "a.tsq\n" passes an empty entry, which is stored on the object; "a.tsq" passes null, and no
  // sheet entry is stored.
  CheckFollowLink(target, newline == std::string::npos ? nullptr : &entry);
}

}  // namespace fuzz
