// SPDX-License-Identifier: Apache-2.0
// tsqlinks as a user runs it: a real process on real drawing files.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "apps/replay/options.h"
#include "apps/replay/script.h"
#include "apps/tsqhost/session_runner.h"
#include "links/text.h"
#include "support/drawing_folder.h"
#include "tsqlinks/run_program.h"

namespace tsqlinks {
namespace {

namespace fs = std::filesystem;
using testing::Ran;

// Checks tsqlinks by its exit status, its stdout and its stderr. Most tests go through the
// fixture's Run, which starts the built program in a chosen folder and hands back copies of what
// it printed; RunOnTerminal does the same over a pseudo-terminal where the width matters. Sample
// sets are read in place in the source tree, and tests that write drawings do so in the fixture's
// temporary folder. The statuses expected are 0 for success, 1 when check finds broken links or
// links-to finds nothing, and 2 for wrong usage or a drawing that cannot be read or saved. The
// relink test also follows links through tsqhost's RunSession, inside the test process.
std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// GoogleTest builds a new fixture for each test, so no test sees drawings or output left by
// another.
class Tsqlinks : public ::testing::Test {
 protected:
  // The default folder is the source root, so relative arguments such as "examples/" resolve there
  // and come back in the output as they were given. Each call overwrites the same two output files
  // in `scratch`, but Ran holds their text, so earlier results stay valid. A run killed at the
  // deadline has status -1, which matches no expected status.
  Ran Run(const std::vector<std::string>& arguments, const fs::path& where = TSQ_SOURCE_DIR) {
    return testing::RunProgram(std::string(TSQ_BINARY_DIR) + "/tsqlinks", arguments, where,
                               scratch.Path());
  }
  // Copies a sample set into `folder` under its own name, or under `as`, which is taken relative
  // to `folder`. With "case-1/set" the folder case-1 must exist already, since the copy creates
  // only the last folder of the path. The destination must be new: copying over files already
  // there is an error.
  fs::path CopySet(const std::string& name, const std::string& as = "") {
    const fs::path copy = folder.Path() / (as.empty() ? name : as);
    fs::copy(fs::path(TSQ_SOURCE_DIR) / "tests/report/drawings" / name, copy,
             fs::copy_options::recursive);
    return copy;
  }
  testing_support::DrawingFolder folder;
  // Receives the output files of each Run, kept apart from `folder` so that they never land among
  // the drawings under test.
  testing_support::DrawingFolder scratch;
};

TEST_F(Tsqlinks, CheckOfTheExamplesListsEverySampleLinkAsSoundAndExitsZero) {
  const Ran ran = Run({"check", "examples/"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  // A header and the eight links of the two sample drawings, all sound.
  EXPECT_EQ(Lines(ran.out), 9u) << ran.out;
  // The line count above fixes how many links are listed; these names show that the rows come from
  // the expected objects.
  for (const char* object : {"front-door", "house", "garage", "tree", "path", "survey-point"}) {
    EXPECT_NE(ran.out.find(object), std::string::npos) << object;
  }
  EXPECT_EQ(ran.out.find("broken"), std::string::npos) << ran.out;
}

// The JSON is compared as a whole with a stored file, so the order of the links and the spacing
// count too.
TEST_F(Tsqlinks, CheckOfTheBrokenSetGivesTheExpectedJsonAndExitsOne) {
  const Ran ran = Run({"check", "--format", "json", "tests/report/drawings/broken"});
  EXPECT_EQ(ran.status, 1) << ran.err;
  EXPECT_EQ(ran.err, "");
  // The reader's own words for a file that is no drawing are its business.
  static const std::regex reader_message("does not open: [^\"]*\"");
  // The pattern takes the closing quote of the JSON string along with the message, so the
  // replacement puts one back. This holds as long as the message itself contains no quote.
  const std::string out =
      std::regex_replace(ran.out, reader_message, "does not open: <the reader's message>\"");
  EXPECT_EQ(out,
            testing::Slurp(fs::path(TSQ_SOURCE_DIR) / "tests/tsqlinks/expected/check-broken.json"));
}

TEST_F(Tsqlinks, CsvQuotesWhatNeedsQuotingAndTheTableAlignsItsColumns) {
  const fs::path set = folder.Path();
  fs::copy(fs::path(TSQ_SOURCE_DIR) / "tests/report/drawings/broken/target.tsq",
           set / "a, \"b\".tsq");
  // No shell is involved: the name, with its comma, blank and quotes, reaches the program as one
  // argument.
  const Ran csv = Run({"list", "--format", "csv", "a, \"b\".tsq"}, set);
  EXPECT_EQ(csv.status, 0) << csv.err;
  // This drawing yields no rows, so the CSV is the header alone, still ended with CR LF, and the
  // status is 0.
  EXPECT_EQ(csv.out,
            "drawing,sheet,background,object,set,link,default,kind,target,opens,sheet_entry\r\n");
  // Stdout is a file here, so no terminal width applies and the columns take their natural width.
  // The last column is not padded: the row ends right after "Plan".
  const Ran table = Run({"list", "tests/report/drawings/sound/annex.tsq"});
  EXPECT_EQ(table.out,
            "DRAWING                                SHEET      BACKGROUND  OBJECT   SET          "
            "LINK  DEFAULT  KIND     TARGET           OPENS                                 SHEET "
            "ENTRY\n"
            "tests/report/drawings/sound/annex.tsq  Elevation  no          to-plan  _Hyperlinks  "
            "plan  yes      drawing  file://plan.tsq  tests/report/drawings/sound/plan.tsq  Plan\n");
}

TEST_F(Tsqlinks, UsageErrorsExitTwoWithAClearMessage) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{},
       "tsqlinks: no command given (list, check, relink, links-to, graph, mv or rename-sheet)\n"},
      {{"show", "examples"},
       "tsqlinks: unknown command 'show' (list, check, relink, links-to, graph, mv or "
       "rename-sheet)\n"},
      {{"list"}, "tsqlinks: no drawing or folder given\n"},
      {{"list", "--format", "xml", "examples"},
       "tsqlinks: unknown format 'xml' (table, csv, json, dot or svg)\n"},
      {{"list", "--format"}, "tsqlinks: --format needs a value\n"},
      {{"list", "--frobnicate", "examples"}, "tsqlinks: unknown option --frobnicate\n"},
      {{"list", "-j", "0", "examples"},
       "tsqlinks: -j needs a number of processes from 1 to 1024, not '0'\n"},
      {{"check", "-jmany", "examples"},
       "tsqlinks: -j needs a number of processes from 1 to 1024, not 'many'\n"},
      {{"list", "--jobs"}, "tsqlinks: --jobs needs a value\n"},
      {{"relink", "examples"}, "tsqlinks: relink needs --from and --to\n"},
      {{"relink", "--from", "", "--to", "/x", "examples"}, "tsqlinks: --from must not be empty\n"},
      {{"check", "--write", "examples"},
       "tsqlinks: --write belongs to relink, mv and rename-sheet\n"},
      {{"check", "--from", "/a", "examples"},
       "tsqlinks: --from, --to and --ignore-drive-case belong to relink\n"},
      {{"list", "--set", "plans", "examples"}, "tsqlinks: --set belongs to mv and rename-sheet\n"},
      {{"mv", "examples/house.tsq"}, "tsqlinks: mv needs the drawing and its new name\n"},
      {{"rename-sheet", "examples/house.tsq", "Ground floor"},
       "tsqlinks: rename-sheet needs the drawing, the sheet and its new name\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Run from the source root, where the sample drawings exist, so the arguments are at fault and
    // not a missing path.
    const Ran ran = Run(c.arguments);
    EXPECT_EQ(ran.status, 2);
    // Comparing the whole of stderr also shows that one mistake gives one message, followed by the
    // hint and nothing else.
    EXPECT_EQ(ran.err, std::string(c.message) + "Try 'tsqlinks --help'.\n");
    EXPECT_EQ(ran.out, "");
  }
  // Help that was asked for is a success and goes to stdout, unlike the hint after an error. Only
  // its beginning is fixed, so the option texts can change without touching this test.
  const Ran help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: tsqlinks list|check|relink")) << help.out;
}

TEST_F(Tsqlinks, AnUnreadableDrawingIsNamedAndTheOthersAreStillDone) {
  const fs::path set = CopySet("sound");
  folder.Write("sound/bad.tsq", "{\"format\": \"tsq\", \"version\": 1, \"sheets\": [}");
  const Ran ran = Run({"check", "sound", "missing.tsq"}, folder.Path());
  // One unreadable input is enough for status 2, even though the rest of the set is checked and
  // printed.
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("tsqlinks: missing.tsq: no such file or folder\n"), std::string::npos)
      << ran.err;
  EXPECT_NE(ran.err.find("bad.tsq"), std::string::npos) << ran.err;
  EXPECT_NE(ran.err.find("line 1"), std::string::npos) << ran.err;
  // The two sound drawings are still checked: a header and their 12 links.
  EXPECT_EQ(Lines(ran.out), 13u) << ran.out;
}

// The moved set's links name its old folder: relinked, they check clean and
// every drawing link, followed in tsqhost, reaches its sheet.
TEST_F(Tsqlinks, ARelinkedMovedSetChecksCleanAndItsDrawingLinksReachTheirSheets) {
  // The expected paths below are compared as text, so the folder is first resolved to a path
  // without symbolic links. canonical needs an existing path, hence the copy comes first.
  const fs::path set = fs::canonical(CopySet("moved"));
  const std::string site = (set / "site.tsq").string();
  const std::string before = testing::Slurp(site);
  // The set has to fail before the relink; otherwise the passing check at the end would prove
  // nothing.
  EXPECT_EQ(Run({"check", "."}, set).status, 1);

  const std::vector<std::string> relink = {"relink", "--from", "/srv/drawings/site",
                                           "--to", set.string(), "."};
  const Ran dry = Run(relink, set);
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(Lines(dry.out), 14u) << dry.out;  // a header and 13 changes
  EXPECT_EQ(dry.err, "tsqlinks: 13 changes found; nothing written (dry run: give --write to "
                     "change the drawings)\n");
  EXPECT_EQ(testing::Slurp(site), before);

  std::vector<std::string> write = relink;
  // The option goes right after the command word and the rest stays the same, so the dry run and
  // the real one apply the same rule and must both report 13 changes.
  write.insert(write.begin() + 1, "--write");
  const Ran written = Run(write, set);
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.err, "tsqlinks: 13 changes written, 2 drawings saved\n");
  const Ran check = Run({"check", "."}, set);
  EXPECT_EQ(check.status, 0) << check.out << check.err;

  struct Link {
    const char* drawing;
    const char* sheet;  // where the object lies
    const char* object;
    // What tsqhost prints after "sheet ": the full path of the drawing, a blank and the sheet name
    // in quotes. The target may be the starting drawing itself, as for key-plan.
    std::string reached;
  } links[] = {
      {"site.tsq", "Site", "block-a", (set / "block-a.tsq").string() + " \"Level 1\""},
      {"site.tsq", "Site", "key-plan", site + " \"Key plan\""},
      {"site.tsq", "Key plan", "back", site + " \"Site\""},
      {"block-a.tsq", "Level 1", "to-site", site + " \"Site\""},
      {"block-a.tsq", "Level 2", "down", (set / "block-a.tsq").string() + " \"Level 1\""},
  };
  for (const Link& link : links) {
    SCOPED_TRACE(link.object);
    // Each link gets a session of its own, so where one link led cannot influence the next.
    tsqhost::SessionConfig config;
    config.drawings = {(set / link.drawing).string()};
    config.module_folder = TSQ_BINARY_DIR;
    config.web_program = "/usr/bin/web-browser";
    config.host.print_reports = false;
    // The script goes to the sheet holding the object first, since the object may not be on the
    // sheet the drawing opens at. For "down" it reads: sheet "Level 2", click left down,
    // expect-command ended.
    const replay::Script script =
        replay::ParseScriptText("sheet \"" + std::string(link.sheet) + "\"\nclick left " +
                                    link.object + "\nexpect-command ended\n",
                                "follow.tsqs");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(tsqhost::RunSession(config, script, out, err), replay::kExitOk) << err.str();
    // The line breaks on both sides make this match a whole output line, so a longer path or sheet
    // name cannot pass for the expected one.
    EXPECT_NE(out.str().find("\nsheet " + link.reached + "\n"), std::string::npos) << out.str();
  }
}

TEST_F(Tsqlinks, LinksToListsWhatOpensTheTargetAndExitsOneWhenNothingDoes) {
  struct Case {
    std::vector<std::string> arguments;
    // 0 when a link to the target is found, 1 when none is, 2 when the command is incomplete.
    // Finding nothing still prints a valid, empty JSON array.
    int status;
    std::string out;
  } cases[] = {
      {{"links-to", "--format", "csv", "examples/site-plan.tsq!Details"},
       0,
       "drawing,sheet,background,object,set,link,default,kind,target,opens,sheet_entry\r\n"
       "examples/site-plan.tsq,Site,no,path,_Hyperlinks,details,yes,drawing,"
       "file://site-plan.tsq,examples/site-plan.tsq,Details\r\n"},
      {{"links-to", "--format", "json", "examples/nosuch.tsq", "examples/"}, 1, "[]\n"},
      {{"links-to"}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const Ran ran = Run(c.arguments);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(ran.out, c.out);
  }
}

// The picture as a browser would draw it: dot lays it out, rsvg-convert
// (the SVG renderer of GNOME's image viewers) draws it to PNG.
TEST_F(Tsqlinks, GraphAsSvgIsDrawnByAnSvgRendererWithTheBrokenLinkInRed) {
  const fs::path set = CopySet("broken");
  // The set holds broken links, yet graph exits 0: it shows them in the picture and leaves the
  // failing status to check.
  const Ran svg = Run({"graph", "--format", "svg", set.string()});
  ASSERT_EQ(svg.status, 0) << svg.err;
  EXPECT_NE(svg.out.find("<svg"), std::string::npos);
  EXPECT_NE(svg.out.find("stroke=\"#c62828\""), std::string::npos) << "a broken arrow is red";
  const fs::path picture = scratch.Path() / "links.svg";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the renderer opens it.
  std::ofstream(picture) << svg.out;
  // The two folders swap roles here: the renderer works in `scratch`, and its own stdout and
  // stderr files go to `folder`.
  const Ran png = testing::RunProgram(
      "/usr/bin/rsvg-convert", {"-o", (scratch.Path() / "links.png").string(), picture.string()},
      scratch.Path(), folder.Path());
  ASSERT_EQ(png.status, 0) << png.err;
  // A PNG file starts with the byte 0x89 followed by the letters PNG, so the comparison begins at
  // offset 1.
  EXPECT_EQ(testing::Slurp(scratch.Path() / "links.png").substr(1, 3), "PNG");

  const Ran wrong = Run({"graph", "--format", "csv", set.string()});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("graph writes --format dot or svg"), std::string::npos) << wrong.err;
}

// Runs tsqlinks with its stdout on a terminal `columns` wide, in `folder`:
// what the terminal received, its line ends as "\n".
std::string RunOnTerminal(const std::vector<std::string>& arguments, const fs::path& folder,
                          unsigned short columns) {
  int terminal = -1;
  int program_side = -1;
  // The size is handed to openpty, so the terminal has its width before the program starts and can
  // ask for it.
  struct winsize size {};
  size.ws_col = columns;
  size.ws_row = 24;
  // The text returned here reaches the caller's expectations, which then fail and show it as the
  // output.
  if (::openpty(&terminal, &program_side, nullptr, nullptr, &size) != 0) return "no terminal";
  const std::string program = std::string(TSQ_BINARY_DIR) + "/tsqlinks";
  // Built before the fork, so the child has only system calls left to make. `argv` points into
  // these strings, so `argv_text` must not change or go away before execv.
  std::vector<std::string> argv_text = {program};
  argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argv_text) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    // Opened for reading and writing because it serves as both stdin and stderr. Messages
    // therefore stay out of what the terminal receives.
    const int none = ::open("/dev/null", O_RDWR);
    if (none < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
    ::dup2(none, STDIN_FILENO);
    ::dup2(program_side, STDOUT_FILENO);
    ::dup2(none, STDERR_FILENO);
    ::close(terminal);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(program_side);
  // The parent has just closed its copy of the program's side. While any copy stayed open, reading
  // would not end when the program exits, and the loop below would run to its deadline.
  std::string received;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // A failed fork skips the loop and gives an empty result.
  while (child > 0 && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{terminal, POLLIN, 0};
    // Waiting at most 100 ms at a time lets the loop look at the deadline even when the program
    // prints nothing. A timeout and an interrupted poll are both simply tried again.
    if (::poll(&ready, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;  // the program has gone: EIO once no one holds its side
    received.append(buffer, static_cast<std::size_t>(got));
  }
  // The child has not been waited for yet, so its process number cannot belong to another process,
  // and the signal does nothing if it has already exited. Its status is dropped: callers judge by
  // the text alone.
  if (child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  ::close(terminal);
  // A terminal by default turns each "\n" written to it into "\r\n"; without this the "\r" would
  // count as a character of every line.
  received.erase(std::remove(received.begin(), received.end(), '\r'), received.end());
  return received;
}

// The table fits the terminal it is printed on, or the width asked for;
// piped, it is whole (the table test above).
TEST_F(Tsqlinks, TheTableFitsTheTerminalsWidth) {
  struct Case {
    const char* how;
    unsigned short terminal;  // 0: stdout to a file
    std::vector<std::string> arguments;
    // The limit the output must keep to, 0 for none. It can differ from `terminal`: in the last
    // case the terminal has 80 columns, but --width 0 overrides that.
    std::size_t width;
    // Whether the rows come as blocks, one title and value per line, instead of as a table.
    bool blocks;
  } cases[] = {
      {"on a terminal of 80 columns", 80, {"check", "tests/report/drawings/sound"}, 80, true},
      {"on a terminal of 200 columns", 200, {"list", "tests/report/drawings/sound"}, 200, false},
      {"80 columns asked for",
       0,
       {"list", "--width", "80", "tests/report/drawings/sound"},
       80,
       true},
      {"150 columns asked for",
       0,
       {"list", "--width", "150", "tests/report/drawings/sound"},
       150,
       false},
      {"no limit asked for on a terminal",
       80,
       {"list", "--width", "0", "tests/report/drawings/sound"},
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string out =
        c.terminal ? RunOnTerminal(c.arguments, TSQ_SOURCE_DIR, c.terminal) : Run(c.arguments).out;
    std::istringstream lines(out);
    std::size_t widest = 0;
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      // Characters are counted, not bytes: the mark left where a text is cut takes one column but
      // three bytes in UTF-8, so a full line of 80 columns with one cut is 82 bytes long.
      widest = std::max(widest, links::CountCharacters(line));
    }
    if (c.width > 0) {
      EXPECT_LE(widest, c.width) << out;
    } else {
      // Without a limit the table must be wider than 150, which also shows that the case asking
      // for 150 columns really had something to cut.
      EXPECT_GT(widest, 150u) << out;
    }
    // Blocks begin with the drawing of each row, the table with its header.
    const std::string first = out.substr(0, out.find('\n'));
    // In a block the values start two columns after the longest title: "SHEET ENTRY" has 11
    // characters, so "DRAWING" is padded to 13.
    EXPECT_EQ(first.starts_with("DRAWING      tests/report/drawings/sound/"), c.blocks) << out;
    // A block also begins with "DRAWING ", so the SHEET title on the same line is what tells the
    // table's header from it.
    EXPECT_EQ(first.starts_with("DRAWING ") && first.find(" SHEET ") != std::string::npos,
              !c.blocks)
        << out;
    // The set has 12 links, so either form needs more than 12 lines, at least the header and a row
    // each. Fitting the width must not drop rows.
    EXPECT_GT(count, 12u);
  }
}

TEST_F(Tsqlinks, NothingButTheErrorWhenNoDrawingCouldBeRead) {
  const std::vector<std::string> cases[] = {
      {"check", "nosuch/"},
      {"list", "--format", "json", "nosuch/"},
      {"relink", "--from", "/a", "--to", "/b", "nosuch/"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.front());
    const Ran ran = Run(arguments);
    EXPECT_EQ(ran.status, 2);
    // No header, no "[]" and no count of changes: a program reading stdout cannot mistake the
    // failure for an empty result.
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "tsqlinks: nosuch/: no such file or folder\n");
  }
}

// A drawing of one object whose links are `links` (name, target as JSON
// string contents), the first the default.
std::string DrawingWithLinks(const std::vector<std::pair<std::string, std::string>>& links) {
  // Names and targets are put in as they are, so callers must already have escaped them for JSON.
  std::string attributes;
  for (const auto& [name, target] : links) {
    if (!attributes.empty()) attributes += ",";
    // The right side is evaluated before anything is appended, so `attributes` is empty only for
    // the first link. Links a and b become "a<DEFAULT>" and "b".
    attributes += "{\"name\": \"" + name + (attributes.empty() ? "<DEFAULT>" : "") +
                  "\", \"type\": 8, \"value\": {\"text\": \"" + target + "\"}}";
  }
  return "{\"format\": \"tsq\", \"version\": 1, \"kind\": \"drawing\", \"active_sheet\": 0,"
         " \"sheets\": [{\"name\": \"S\", \"background\": false,"
         " \"layers\": [{\"name\": \"0\", \"displayed\": true}], \"objects\": [{\"id\": \"o\","
         " \"shape\": \"rect\", \"geometry\": [0, 0, 10, 10], \"layer\": \"0\","
         " \"attribute_sets\": [{\"name\": \"_Hyperlinks\", \"attributes\": [" +
         attributes + "]}]}]}]}";
}

// Names and links are anyone's text: on a terminal no control character in
// them acts (the table and the messages show it escaped), and a spreadsheet
// opening the CSV reads no cell as a formula.
TEST_F(Tsqlinks, TextsFromDrawingsReachTheTerminalEscapedAndSpreadsheetsAsText) {
  // The name holds an escape character and the byte 0xff, which is never valid in UTF-8. The "["
  // and "." that follow end the hexadecimal escapes in the literal.
  const std::string name = "bad\x1b[2J\xff.tsq";
  folder.Write(name, DrawingWithLinks({
                         {"title", "http://x/\\u001b]0;pwned\\u0007"},
                         {"formula", "=HYPERLINK(\\\"http://x\\\",\\\"y\\\")"},
                         {"plus", "+1"},
                         {"minus", "-1"},
                         {"at", "@SUM(A1)"},
                         {"tab", "\\tx"},
                         {"inside", "http://x/?a=b"},
                     }));
  // The missing second name gives status 2, while the table of the first drawing is still printed
  // and examined below.
  const Ran table = Run({"list", name, "missing\x1b[31m.tsq"}, folder.Path());
  EXPECT_EQ(table.status, 2);
  EXPECT_EQ(table.err, "tsqlinks: missing\\x1b[31m.tsq: no such file or folder\n");
  const Ran moved = Run({"mv", "gone\x1b[2J.tsq", "b.tsq"}, folder.Path());
  EXPECT_EQ(moved.err,
            "tsqlinks: gone\\x1b[2J.tsq -> b.tsq: there is no drawing gone\\x1b[2J.tsq\n");
  EXPECT_NE(table.out.find("bad\\x1b[2J\\xff.tsq  S"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("http://x/\\x1b]0;pwned\\x07"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("\\tx"), std::string::npos) << table.out;
  // No raw escape, bell, tab or 0xff byte may remain anywhere in the table. Stdout is a file in
  // this run, so the escaping does not depend on writing to a terminal.
  EXPECT_EQ(table.out.find_first_of("\x1b\x07\t\xff"), std::string::npos) << table.out;

  const Ran csv = Run({"list", "--format", "csv", name}, folder.Path());
  EXPECT_EQ(csv.status, 0) << csv.err;
  struct Cell {
    // The commas at both ends make each match a whole cell. A text starting with =, +, -, @ or a
    // tab gets a leading apostrophe; an "=" further in changes nothing. The formula cell is then
    // also quoted, with its inner quotes doubled, because it holds commas and quotes.
    const char* target;  // as the CSV holds it
  } cells[] = {
      {",\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\","},
      {",'+1,"},
      {",'-1,"},
      {",'@SUM(A1),"},
      {",'\tx,"},
      {",http://x/?a=b,"},
  };
  for (const Cell& cell : cells) {
    SCOPED_TRACE(cell.target);
    EXPECT_NE(csv.out.find(cell.target), std::string::npos) << csv.out;
  }
  // CSV and JSON are for programs: the texts as they are (in JSON, a byte
  // outside UTF-8 becomes U+FFFD).
  EXPECT_NE(csv.out.find(name + ",S,"), std::string::npos) << csv.out;
  const Ran json = Run({"list", "--format", "json", name}, folder.Path());
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"drawing\": \"bad\\u001b[2J\xEF\xBF\xBD.tsq\""), std::string::npos)
      << json.out;
}

// A drawing that --write would not save is named with the reason by the
// dry run too, which then exits as --write does; the closing line counts
// only what was written.
TEST_F(Tsqlinks, TheDryRunNamesWhatWritingWouldRefuseAndTheSummaryCountsWhatWasWritten) {
  const fs::path set = CopySet("moved");
  // The destination is an existing folder, so the file is copied into it under its own name. The
  // set then has 15 changes to find: its own 13 and 2 in clash.tsq.
  fs::copy(fs::path(TSQ_SOURCE_DIR) / "tests/report/drawings/clash/clash.tsq", set);
  const std::string clash = testing::Slurp(set / "clash.tsq");
  // The rule turns /srv/drawings/site/plan.tsq into /srv/drawings/plans/plan.tsq, a name the
  // object's other sheet entry already has. Both runs must give this same reason.
  const std::string refusal =
      "tsqlinks: clash.tsq: sheet \"Plan\", old-and-new: the sheet entries "
      "\"file:///srv/drawings/site/plan.tsq\" and \"file:///srv/drawings/plans/plan.tsq\" would "
      "both be named \"file:///srv/drawings/plans/plan.tsq\", and an object's sheet entries need "
      "names of their own\n";
  std::vector<std::string> relink = {
      "relink", "--from", "/srv/drawings/site", "--to", "/srv/drawings/plans", "."};
  const Ran dry = Run(relink, set);
  EXPECT_EQ(dry.status, 2);
  EXPECT_EQ(dry.err,
            refusal +
                "tsqlinks: clash.tsq: --write would not save it: none of its 2 changes "
                "would be written\n"
                "tsqlinks: 15 changes found, 2 of them in 1 drawing that --write would not "
                "save; nothing written (dry run: give --write to change the drawings)\n");

  relink.insert(relink.begin() + 1, "--write");
  const Ran written = Run(relink, set);
  EXPECT_EQ(written.status, 2);
  EXPECT_EQ(written.err, refusal +
                             "tsqlinks: clash.tsq: not saved: none of its 2 changes is written\n"
                             "tsqlinks: 13 changes written, 2 drawings saved; 2 changes in 1 "
                             "drawing not written\n");
  // A refusal concerns one drawing as a whole: neither of its 2 changes is written, while the
  // other two drawings are saved.
  EXPECT_EQ(testing::Slurp(set / "clash.tsq"), clash);
}

// A drawing reached by two names is relinked once: relinked twice, a rule
// whose --to lies inside its --from would move the links a second time.
TEST_F(Tsqlinks, ADrawingReachedByTwoNamesIsRelinkedOnceAndListedOnce) {
  struct Case {
    const char* layout;
    std::vector<std::string> paths;  // inside the case's folder, which holds the set as "set"
    // Counted per drawing reached again, not per path given: "alias" leads to both drawings of the
    // set and counts 2, while "set/site.tsq" counts 1.
    std::size_t duplicates;
  } cases[] = {
      {"a folder and a symbolic link to it", {"set", "alias"}, 2},
      {"a folder and a drawing inside it", {"set", "set/site.tsq"}, 1},
      {"a drawing and a symbolic link to it",
       {"set/site.tsq", "set/block-a.tsq", "site-link.tsq"},
       1},
      {"one folder spelt two ways", {"set", "./set/../set/"}, 2},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    // Each case relinks its drawings, so each needs an unchanged copy of the set.
    const fs::path here = folder.Path() / ("case-" + std::to_string(++number));
    fs::create_directory(here);
    CopySet("moved", here.filename() / "set");
    // Relative link targets are resolved from the folder holding the link, so "set" means this
    // case's own copy.
    fs::create_directory_symlink("set", here / "alias");
    fs::create_symlink("set/site.tsq", here / "site-link.tsq");

    // Listing comes first because it only reads; the relink below then takes the same paths.
    std::vector<std::string> list = {"list", "--format", "csv"};
    list.insert(list.end(), c.paths.begin(), c.paths.end());
    const Ran listed = Run(list, here);
    EXPECT_EQ(listed.status, 0) << listed.err;
    // A header and the 8 rows of the set's two drawings, once each.
    EXPECT_EQ(Lines(listed.out), 9u) << listed.out;
    EXPECT_EQ(listed.err, "tsqlinks: " + std::to_string(c.duplicates) +
                              (c.duplicates == 1 ? " name" : " names") +
                              " reached a drawing taken already; each drawing is read once\n");

    std::vector<std::string> relink = {"relink",        "--write", "--from",
                                       "/srv/drawings", "--to",    "/srv/drawings/archive"};
    relink.insert(relink.end(), c.paths.begin(), c.paths.end());
    const Ran written = Run(relink, here);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err,
              "tsqlinks: 13 changes written, 2 drawings saved; " + std::to_string(c.duplicates) +
                  (c.duplicates == 1 ? " name" : " names") + " reached a drawing taken already\n");
    for (const char* drawing : {"site.tsq", "block-a.tsq"}) {
      const std::string bytes = testing::Slurp(here / "set" / drawing);
      EXPECT_NE(bytes.find("/srv/drawings/archive/site/"), std::string::npos) << drawing;
      // Moved once, /srv/drawings/site/ becomes /srv/drawings/archive/site/. A second pass would
      // match the rule again and give /srv/drawings/archive/archive/site/.
      EXPECT_EQ(bytes.find("/archive/archive/"), std::string::npos) << drawing;
    }
  }
}

// The save replaces a drawing under the name it was opened by, so its other
// hard link keeps the links it had; relink says so, and that name is then
// relinked on its own, once.
TEST_F(Tsqlinks, AHardLinkOfARelinkedDrawingIsNamedAndKeepsItsLinks) {
  const fs::path set = CopySet("moved");
  // Both names now stand for one file, so the only difference between them is which one is given
  // first.
  fs::create_hard_link(set / "site.tsq", set / "site-copy.tsq");
  const std::string before = testing::Slurp(set / "site.tsq");
  const std::vector<std::string> rule = {"--from", "/srv/drawings", "--to",
                                         "/srv/drawings/archive"};
  // The arguments are taken by value so that the rule can be inserted after the command word.
  // {"relink", "--write", "site.tsq"} becomes relink --from ... --to ... --write site.tsq.
  auto relink = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin() + 1, rule.begin(), rule.end());
    return Run(arguments, set);
  };
  // site-copy.tsq is given first and so is the name taken; site.tsq becomes the one reported. The
  // 7 changes are this drawing's share of the set's 13.
  const Ran dry = relink({"relink", "site-copy.tsq", "site.tsq"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.err,
            "tsqlinks: site.tsq: a hard link of site-copy.tsq, which --write would save as a new "
            "file under that name; site.tsq keeps its links as they were (relink it on its own)\n"
            "tsqlinks: 7 changes found; nothing written (dry run: give --write to change the "
            "drawings); 1 name reached a drawing taken already\n");

  const Ran written = relink({"relink", "--write", "site-copy.tsq", "site.tsq"});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_NE(written.err.find("tsqlinks: site.tsq: a hard link of site-copy.tsq, which was saved "
                             "as a new file under that name"),
            std::string::npos)
      << written.err;
  // The old content is still there under the other name, which shows that the save put a new file
  // in place and did not write into the shared one.
  EXPECT_EQ(testing::Slurp(set / "site.tsq"), before);
  EXPECT_NE(testing::Slurp(set / "site-copy.tsq"), before);

  // The names are separate files by now, so site.tsq is relinked with no remark about a hard link.
  const Ran again = relink({"relink", "--write", "site.tsq"});
  EXPECT_EQ(again.err, "tsqlinks: 7 changes written, 1 drawing saved\n");
  // The same rule applied to the same starting bytes must give the same bytes, so both names end
  // up alike.
  EXPECT_EQ(testing::Slurp(set / "site.tsq"), testing::Slurp(set / "site-copy.tsq"));
}

}  // namespace
}  // namespace tsqlinks
