// SPDX-License-Identifier: Apache-2.0
// Following a link: drawing links open a sheet of a drawing and end the
// command, symbol links open the file and end it, everything else goes to
// the program registered for web pages, with the link as its one argument.
#include "navigation/follow_link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/error.h"
#include "links/names.h"
#include "platform/scripted/scripted_processes.h"
#include "substitute/tsq_file.h"
#include "support/session_fixture.h"

namespace {

using platform::scripted::ScriptedFileAssociations;
using platform::scripted::ScriptedProcesses;
using platform::scripted::StartedProgram;
using testing_support::SessionFixture;
using testing_support::SmallDrawing;

// The labels tell which function caught a failure: IsCurrentFile reports under its own name even
// when FollowLink called it.
constexpr const char* kFollowLink = "MHyperlinks:FollowLink()";
constexpr const char* kIsCurrentFile = "MHyperlinks:IsCurrentFile()";
// The program registered for web pages.
constexpr const char* kWebProgram = "/opt/Web Browser/browser";
// Finding this number in a report proves that the injected failure itself arrived there, and not
// some other error on the way.
constexpr std::int32_t kInjected = 31337;

// What the user sees of the host: documents opened, sheets activated.
class Effects : public substitute::HostObserver {
 public:
  // Only the file name is kept, so the expected lists need not know the temporary folder.
  void DocumentOpened(const std::shared_ptr<host::Document>& document) override {
    opened.push_back(FileName(document->FullName()));
  }
  void SheetActivated(const std::string& document, const std::string& sheet) override {
    sheets.push_back(FileName(document) + " " + sheet);
  }
  static std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
  }
  std::vector<std::string> opened;
  std::vector<std::string> sheets;
};

// Each sheet gets one layer, "0", and the sheets stand in the order of `names`. The kind is set
// apart from the file's extension, so a symbol file needs both kSymbol and a .sym name.
substitute::model::Drawing DrawingWithSheets(
    std::vector<std::string> names,
    substitute::model::Kind kind = substitute::model::Kind::kDrawing) {
  substitute::model::Drawing drawing;
  drawing.kind = kind;
  for (auto& name : names)
    substitute::model::AddLayer(substitute::model::AddSheet(drawing, name), "0");
  return drawing;
}

// A session on plan.tsq (SmallDrawing) with "linked" as the current object,
// beside the drawings and symbol files links point at; the web program is
// registered and programs are recorded, not run.
class LinkSession {
 public:
  explicit LinkSession(const std::string& session_file = "plan.tsq") {
    f.platform.SetProcesses(processes);
    f.platform.SetFileAssociations(associations);
    associations.Register(".htm", kWebProgram);
    const auto other = DrawingWithSheets({"Plan", "Details", "A!B"});
    // "PLAN.tsq" and the session's "plan.tsq" must be two files, which needs a file system that
    // tells letter case apart. "we!rd.tsq" really exists, so a failure to open it comes from the
    // cut at "!" and not from a missing file.
    for (const char* name : {"other.tsq", "upper.TSQ", "PLAN.tsq", "we!rd.tsq"}) {
      substitute::WriteTsqFile(other, f.folder.PathOf(name));
    }
    substitute::WriteTsqFile(DrawingWithSheets({"Symbol"}, substitute::model::Kind::kSymbol),
                             f.folder.PathOf("part.sym"));
    session = f.Open(SmallDrawing(), session_file);
    f.Start();
    f.State().CurrentObject = f.host.FindObject("linked");
    // The observer joins last: the session's own drawing is already open by then and does not show
    // up in `effects.opened`.
    f.host.AddObserver(&effects);
  }
  // `effects` is declared after `f` and so is destroyed before it. Without this call the host
  // would still hold a pointer to it while `f` is taken down.
  ~LinkSession() { f.host.RemoveObserver(&effects); }
  // A copy would leave the host pointing at the first object's `effects`, and its associations
  // tied to the first object's processes.
  LinkSession(const LinkSession&) = delete;
  LinkSession& operator=(const LinkSession&) = delete;

  // `text` with {dir} for the drawings' folder and {session} for the full
  // name of the session's document.
  std::string Expand(std::string text) const {
    const std::pair<std::string, std::string> fields[] = {{"{dir}", f.folder.Path().string()},
                                                          {"{session}", session->FullName()}};
    for (const auto& [field, value] : fields) {
      // The search starts again at the front after each replacement, so a value must not hold its
      // own field name, or the loop would not end.
      for (auto at = text.find(field); at != std::string::npos; at = text.find(field)) {
        text.replace(at, field.size(), value);
      }
    }
    return text;
  }

  // Gives the current object a "_TSQTarget" set with these entries.
  void AddSheetEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The set is added even when `entries` is empty. An object with an empty set and an object
    // with no set behave differently: a drawing link without an entry does nothing on the first
    // and is reported on the second.
    auto set = f.State().CurrentObject->AttributeSets()->Add(links::kSheetEntrySetName);
    for (const auto& [name, value] : entries) {
      // The entry's name is the link as the object stores it, and its value is the link to follow,
      // with "!" and the sheet.
      set->Add(Expand(name), host::kTextAttributeType)->SetValue(Expand(value));
    }
  }

  void Follow(const std::string& target) {
    // Setting up the session opened documents too; without the reset they would count in `opens`.
    f.host.Calls().ResetCounts();
    EXPECT_NO_THROW(navigation::FollowLink(f.library, target));
    // Read before the queued work runs, so `opens` holds only what FollowLink itself asked for.
    opens = f.host.Calls().Calls("Documents.Open");
    // Lets the work queued in the host run. Tests look at CommandRunning only after this, when an
    // ending command has had its chance to end.
    f.host.RunPending();
  }

  SessionFixture f;
  ScriptedProcesses processes;
  // Built on `processes`, so a program started through an association is found in
  // processes.Started().
  ScriptedFileAssociations associations{processes};
  Effects effects;
  std::shared_ptr<host::Document> session;
  // Calls of Documents.Open made by FollowLink in the last Follow.
  std::uint64_t opens = 0;
};

using Entries = std::vector<std::pair<std::string, std::string>>;

struct LinkCase {
  const char* behaviour;
  // The current object's sheet entries; none: it has no "_TSQTarget" set.
  std::optional<Entries> entries;
  // May hold {dir} and {session}; they are filled in per case, since each session has its own
  // folder.
  std::string target;
  // File names in the order in which the host opened them, without the session's drawing.
  std::vector<std::string> opened;
  // Each item is the drawing's file name, a blank and the sheet's name.
  std::vector<std::string> sheets;
  // True for a drawing or symbol link that was followed. Web links, refused links and failures
  // leave the command running, and so does a drawing link that has no entry.
  bool ends;
  std::vector<std::string> reports;
  // Whether the web program is started with the target.
  bool started;
};

// The table below builds its strings from this one. Within a file such objects are initialised in
// the order of their definitions, so this must stay above the table.
const std::string kOther = "file://{dir}/other.tsq";

const LinkCase kLinkCases[] = {
    {"a drawing link opens the drawing at the sheet of its entry",
     Entries{{kOther, kOther + "!Details"}},
     kOther,
     {"other.tsq"},
     {"other.tsq Details"},
     true,
     {},
     false},
    {"a drawing link without an entry in the set does nothing at all",
     Entries{{"file://{dir}/else.tsq", "file://{dir}/else.tsq!Plan"}},
     kOther,
     {},
     {},
     false,
     {},
     false},
    {"a drawing link on an object without a sheet-entry set is reported",
     std::nullopt,
     kOther,
     {},
     {},
     false,
     {kFollowLink},
     false},
    {".TSQ in capitals is a drawing link",
     Entries{{"file://{dir}/upper.TSQ", "file://{dir}/upper.TSQ!Details"}},
     "file://{dir}/upper.TSQ",
     {"upper.TSQ"},
     {"upper.TSQ Details"},
     true,
     {},
     false},
    {".SYM in capitals is a web link",
     std::nullopt,
     "file://{dir}/part.SYM",
     {},
     {},
     false,
     {},
     true},
    {"a target that begins with .tsq is a web link",
     std::nullopt,
     ".TSQ/other.tsq!Plan",
     {},
     {},
     false,
     {},
     true},
    {"a target that begins with .sym is a web link",
     std::nullopt,
     ".sym/part.sym",
     {},
     {},
     false,
     {},
     true},
    {"a web address holding .tsq is a drawing link",
     Entries{},
     "http://www.example.com/plan.tsq",
     {},
     {},
     false,
     {},
     false},
    {"the first 7 characters are dropped whatever they are",
     Entries{},
     "http://{dir}/other.tsq!Details",
     {"other.tsq"},
     {"other.tsq Details"},
     true,
     {},
     false},
    {"the first 7 characters are characters, not bytes",
     Entries{},
     "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F://{dir}/other.tsq!Details",
     {"other.tsq"},
     {"other.tsq Details"},
     true,
     {},
     false},
    {"the sheet name is everything after the first !",
     Entries{{kOther, kOther + "!A!B"}},
     kOther,
     {"other.tsq"},
     {"other.tsq A!B"},
     true,
     {},
     false},
    {"a path holding ! is cut there, and the shorter path fails to open",
     Entries{{"file://{dir}/we!rd.tsq", "file://{dir}/we!rd.tsq!Plan"}},
     "file://{dir}/we!rd.tsq",
     {},
     {},
     false,
     {kFollowLink},
     false},
    {"an unknown sheet (compared case-sensitively) opens the drawing and still ends",
     Entries{{kOther, kOther + "!details"}},
     kOther,
     {"other.tsq"},
     {},
     true,
     {},
     false},
    {"the session's document is used as it is",
     Entries{{"file://{session}", "file://{session}!Details"}},
     "file://{session}",
     {},
     {"plan.tsq Details"},
     true,
     {},
     false},
    {"the session's path in other letter case is another file",
     Entries{{"file://{dir}/PLAN.tsq", "file://{dir}/PLAN.tsq!Details"}},
     "file://{dir}/PLAN.tsq",
     {"PLAN.tsq"},
     {"PLAN.tsq Details"},
     true,
     {},
     false},
    {"a symbol link opens the file and ends",
     std::nullopt,
     "file://{dir}/part.sym",
     {"part.sym"},
     {},
     true,
     {},
     false},
    {"a symbol link to a missing file is reported",
     std::nullopt,
     "file://{dir}/gone.sym",
     {},
     {},
     false,
     {kFollowLink},
     false},
    {"a web address goes to the web program",
     std::nullopt,
     "http://www.example.com/a b;c $(d)",
     {},
     {},
     false,
     {},
     true},
    {"an empty target is a web link", std::nullopt, "", {}, {}, false, {}, true},
};

TEST(FollowLink, EachKindOfTargetDoesWhatItsTextSays) {
  for (const LinkCase& c : kLinkCases) {
    SCOPED_TRACE(c.behaviour);
    // Following a link may end the command and open documents, so each case needs a session of its
    // own.
    LinkSession s;
    if (c.entries) s.AddSheetEntries(*c.entries);
    const std::string target = s.Expand(c.target);
    s.Follow(target);

    EXPECT_EQ(s.effects.opened, c.opened);
    EXPECT_EQ(s.effects.sheets, c.sheets);
    EXPECT_EQ(s.f.host.CommandRunning(), !c.ends);
    std::vector<std::string> labels;
    for (const auto& report : s.f.log.reports) labels.push_back(report.label);
    EXPECT_EQ(labels, c.reports);
    std::vector<StartedProgram> started;
    // An empty target starts the program on its own, with no argument.
    if (c.started && target.empty()) started.push_back({kWebProgram, {}});
    // The whole target is one argument: the blank, ";" and "$(d)" of the web address must arrive
    // unsplit and unexpanded.
    if (c.started && !target.empty()) started.push_back({kWebProgram, {target}});
    // For the cases that start nothing, `started` is empty here, so this also proves that no
    // program ran.
    EXPECT_EQ(s.processes.Started(), started);
    EXPECT_TRUE(s.f.log.escaped.empty());
  }
}

TEST(FollowLink, TheSessionsOwnDocumentIsNotOpenedAgain) {
  LinkSession s;
  s.AddSheetEntries({{"file://{session}", "file://{session}!Details"}});
  s.Follow(s.Expand("file://{session}"));
  // The observer alone could miss a call that hands back the document already open; the count
  // shows that Documents.Open was not called at all.
  EXPECT_EQ(s.opens, 0u);
  EXPECT_EQ(s.session->ActiveSheet()->Name(), "Details");
}

TEST(FollowLink, ASymbolLinkToTheSessionsDocumentOpensNothingAndEnds) {
  // The session's own document has a .sym name here, so the target is a symbol link and names the
  // current file at once.
  LinkSession s("session.sym");
  s.Follow(s.Expand("file://{session}"));
  EXPECT_EQ(s.opens, 0u);
  // The text after << is built only when the check fails, and then there is a report, so front()
  // does not meet an empty list.
  EXPECT_TRUE(s.f.log.reports.empty()) << s.f.log.Labels().front();
  EXPECT_FALSE(s.f.host.CommandRunning());
}

TEST(FollowLink, TheSheetEntryIsFoundWhereverItStandsInTheSet) {
  LinkSession s;
  // The matching entry stands second. A lookup that looked only at the first entry would find
  // nothing, and one that took its value would go to the wrong file.
  s.AddSheetEntries(
      {{"file://{dir}/else.tsq", "file://{dir}/else.tsq!Plan"}, {kOther, kOther + "!Details"}});
  s.Follow(s.Expand(kOther));
  EXPECT_EQ(s.effects.sheets, std::vector<std::string>{"other.tsq Details"});
}

// Links refused before anything is opened or started: the user is told
// why, and the command goes on.
struct RefusedCase {
  const char* behaviour;
  std::string target;
  // Drawing links need a set, even an empty one, or they would be reported for its absence instead
  // of for the control character.
  std::optional<Entries> entries;
  std::string description;
};

TEST(FollowLink, ALinkThatLooksLikeAnOptionOrHoldsAControlCharacterIsRefusedAndSaid) {
  const RefusedCase cases[] = {
      {"a web link that looks like an option", "--renderer-cmd-prefix=/bin/sh", std::nullopt,
       "the link \"--renderer-cmd-prefix=/bin/sh\" is not handed to the web program: it begins "
       "with \"-\", which the program would take for an option"},
      {"a web link holding a NUL", std::string("http://x/\0; touch pwned", 23), std::nullopt,
       "the link is not followed: it holds the control character U+0000 at character 10"},
      {"a web link holding an escape sequence", "http://x/\x1B]0;title\x07", std::nullopt,
       "the link is not followed: it holds the control character U+001B at character 10"},
      {"a web link holding a C1 control",
       "http://x/\xC2\x9B"
       "2J",
       std::nullopt,
       "the link is not followed: it holds the control character U+009B at character 10"},
      {"a drawing link holding a NUL", std::string("file:///x/other.tsq\0!Plan", 25), Entries{},
       "the link is not followed: it holds the control character U+0000 at character 20"},
      {"a drawing link whose sheet entry holds a NUL", "file:///x/other.tsq",
       Entries{{"file:///x/other.tsq", std::string("file:///x/other.tsq\0!Plan", 25)}},
       "the link is not followed: it holds the control character U+0000 at character 20"},
      {"a symbol link holding a newline", "file:///x/part.sym\n", std::nullopt,
       "the link is not followed: it holds the control character U+000A at character 19"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    LinkSession s;
    if (c.entries) s.AddSheetEntries(*c.entries);
    s.Follow(s.Expand(c.target));
    // ASSERT, because the lines below read the first report.
    ASSERT_EQ(s.f.log.Labels(), std::vector<std::string>{kFollowLink});
    EXPECT_EQ(s.f.log.reports.front().description, c.description);
    EXPECT_EQ(s.f.log.reports.front().style, host::kWarningStyle);
    EXPECT_TRUE(s.processes.Started().empty());
    EXPECT_TRUE(s.effects.opened.empty());
    // None of the files under /x is set up by the test, so a try to open one would show as a count
    // here and as another description above.
    EXPECT_EQ(s.opens, 0u);
    EXPECT_TRUE(s.f.host.CommandRunning());
  }
}

// The user clicked a web link: a program that is not there, or does not
// start, is said, and the command goes on.
struct WebFailureCase {
  const char* behaviour;
  // Runs once the session stands and before the link is followed. The lambdas capture nothing,
  // which is what lets them convert to a plain function pointer.
  void (*arrange)(LinkSession&);
  const char* description;
};

TEST(FollowLink, AWebProgramThatIsNotRegisteredOrDoesNotStartIsReported) {
  // The three rows fail at different steps: no program is found for .htm, a program is found but
  // does not start, and the lookup itself fails. Each step's own message must reach the user
  // unchanged.
  const WebFailureCase cases[] = {
      {"no program registered", [](LinkSession& s) { s.associations.Unregister(".htm"); },
       "no program is registered for .htm files"},
      {"the program cannot be started",
       [](LinkSession& s) { s.processes.MakeMissing(kWebProgram); },
       "cannot start \"/opt/Web Browser/browser\""},
      {"the settings cannot be read",
       [](LinkSession& s) { s.associations.SetFailure("the settings cannot be read"); },
       "the settings cannot be read"},
  };
  for (const WebFailureCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    LinkSession s;
    c.arrange(s);
    s.Follow("http://www.example.com/");
    ASSERT_EQ(s.f.log.Labels(), std::vector<std::string>{kFollowLink});
    EXPECT_EQ(s.f.log.reports.front().description, c.description);
    EXPECT_EQ(s.f.log.reports.front().style, host::kWarningStyle);
    EXPECT_TRUE(s.processes.Started().empty());
    EXPECT_TRUE(s.f.host.CommandRunning());
  }
}

TEST(FollowLink, AFailingOpenIsReportedAndTheCommandGoesOn) {
  LinkSession s;
  s.AddSheetEntries({{kOther, kOther + "!Details"}});
  // The member is failed by its name, so the test holds whatever calls FollowLink makes before it
  // opens the drawing.
  s.f.host.Calls().FailMember("Documents.Open", kInjected, "injected failure");
  s.Follow(s.Expand(kOther));
  ASSERT_EQ(s.f.log.Labels(), std::vector<std::string>{kFollowLink});
  EXPECT_EQ(s.f.log.reports.front().number, kInjected);
  EXPECT_EQ(s.f.log.reports.front().style, host::kWarningStyle);
  EXPECT_TRUE(s.effects.opened.empty());
  EXPECT_TRUE(s.f.host.CommandRunning());
}

// A drawing link with each of its host calls failing in turn: one report,
// nothing escapes; a failure of FollowLink itself leaves the command
// running, while a failed comparison with the session's document only
// means the path is opened, and the command ends.
TEST(FollowLink, EachHostCallOfADrawingLinkFailingInTurn) {
  std::uint64_t calls = 0;
  {
    LinkSession s;
    s.AddSheetEntries({{kOther, kOther + "!Details"}});
    const std::string target = s.Expand(kOther);
    // Reset after Expand, which makes a host call itself. The total is read before RunPending, so
    // `calls` covers FollowLink alone and each n below falls inside it.
    s.f.host.Calls().ResetCounts();
    navigation::FollowLink(s.f.library, target);
    calls = s.f.host.Calls().TotalCalls();
    s.f.host.RunPending();
    // The count is only of use if this run took the whole path, so it must have reported nothing
    // and ended the command.
    ASSERT_TRUE(s.f.log.reports.empty()) << s.f.log.Labels().front();
    ASSERT_FALSE(s.f.host.CommandRunning());
  }
  // With a count of zero the loop below would run no case and the test would pass without proving
  // anything.
  ASSERT_GT(calls, 3u);
  for (std::uint64_t n = 1; n <= calls; ++n) {
    SCOPED_TRACE("failing call " + std::to_string(n) + " of " + std::to_string(calls));
    LinkSession s;
    s.AddSheetEntries({{kOther, kOther + "!Details"}});
    const std::string target = s.Expand(kOther);
    // Set after the entries and the target are made, so that their host calls do not use up n.
    s.f.host.Calls().FailNthCall(n, kInjected, "injected failure");
    EXPECT_NO_THROW(navigation::FollowLink(s.f.library, target));
    s.f.host.RunPending();

    const std::string failed = s.f.host.Calls().LastFailedMember();
    // One report and no more: what IsCurrentFile has reported must not be reported a second time
    // by FollowLink.
    ASSERT_EQ(s.f.log.reports.size(), 1u) << failed;
    const auto& report = s.f.log.reports.front();
    EXPECT_EQ(report.number, kInjected) << failed;
    // IsCurrentFile catches its own failure and answers false, so FollowLink takes the path for
    // another file, opens other.tsq and ends the command. The one call that may fail this way is
    // the reading of the document's FullName.
    if (report.label == kIsCurrentFile) {
      EXPECT_EQ(failed, "Document.FullName");
      EXPECT_EQ(s.effects.opened, std::vector<std::string>{"other.tsq"});
      EXPECT_FALSE(s.f.host.CommandRunning());
    } else {
      EXPECT_EQ(report.label, kFollowLink) << failed;
      EXPECT_TRUE(s.f.host.CommandRunning()) << failed;
    }
    EXPECT_TRUE(s.f.log.escaped.empty());
  }
}

TEST(IsCurrentFile, ComparesWithTheSessionsDocumentExactly) {
  SessionFixture f;
  auto document = f.Open(SmallDrawing(), "plan.tsq");
  f.Start();
  const std::string name = document->FullName();
  EXPECT_TRUE(navigation::IsCurrentFile(f.library, name));
  std::string other_case = name;
  // The name ends in "plan.tsq", so this gives "plan.tsQ": the same length, with only the letter
  // case of the last character changed.
  other_case.back() = 'Q';
  EXPECT_FALSE(navigation::IsCurrentFile(f.library, other_case));
  EXPECT_FALSE(navigation::IsCurrentFile(f.library, name + " "));
  // A name that differs is an ordinary answer and not an error, so nothing is reported.
  EXPECT_TRUE(f.log.reports.empty());
}

TEST(IsCurrentFile, WithoutASessionItReportsAndSaysFalse) {
  // No document is opened and no session started. The failure to compare is reported and then
  // counts as "not the current file".
  SessionFixture f;
  EXPECT_FALSE(navigation::IsCurrentFile(f.library, "/tmp/plan.tsq"));
  EXPECT_EQ(f.log.Labels(), std::vector<std::string>{kIsCurrentFile});
}

}  // namespace
