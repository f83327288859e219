// SPDX-License-Identifier: Apache-2.0
// The Windows programs as a user starts them, on files and folders named
// beyond ASCII: their names on the command line, in links, in the folder
// they run from and in the folder they are installed in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/path_text.h"
#include "program_run.h"
#include "replay_fixture.h"
#include "support/drawing_folder.h"
#include "tsqhost/root_names.h"
#include "tsqhost/session_run.h"

namespace windows::test_host {
namespace {

namespace fs = std::filesystem;
using platform::PathFromUtf8;
using tsqhost::testing::ReadFile;
using tsqhost::testing::ReplaceAll;

// The sample set under other names: the site plan, the house it links, the
// symbol and the document beside them, each link renamed with its file.
struct SampleNames {
  const char* site_plan;
  const char* house;
  const char* symbol;
  const char* document;
};

const SampleNames kLatin{"Lageplan \u00fc.tsq", "Haus \u00e4.tsq", "Baum \u00f6.sym",
                         "Garage \u00df.pdf"};
const SampleNames kJapanese{"\u914d\u7f6e\u56f3.tsq", "\u5bb6 \u3044\u3048.tsq", "\u6728.sym",
                            "\u8eca\u5eab.pdf"};

std::string Renamed(std::string text, const SampleNames& names) {
  text = ReplaceAll(text, "file://site-plan.tsq", std::string("file://") + names.site_plan);
  text = ReplaceAll(text, "file://house.tsq", std::string("file://") + names.house);
  text = ReplaceAll(text, "file://tree.sym", std::string("file://") + names.symbol);
  return ReplaceAll(text, "file://garage-info.pdf", std::string("file://") + names.document);
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Writes the renamed sample set into `folder`, made first.
void WriteSampleSet(const fs::path& folder, const SampleNames& names) {
  fs::create_directories(folder);
  const fs::path examples = fs::path(TSQ_SOURCE_DIR) / "examples";
  WriteFile(folder / PathFromUtf8(names.site_plan),
            Renamed(ReadFile(examples / "site-plan.tsq"), names));
  WriteFile(folder / PathFromUtf8(names.house), Renamed(ReadFile(examples / "house.tsq"), names));
  fs::copy_file(examples / "tree.sym", folder / PathFromUtf8(names.symbol));
  fs::copy_file(examples / "garage-info.pdf", folder / PathFromUtf8(names.document));
}

// tsqlinks is given the folder on its command line, finds the drawings in
// it, and follows their links to the files beside them: every link of the
// sample set is sound.
TEST(NonAsciiPaths, TsqlinksChecksAFolderNamedBeyondAscii) {
  struct Case {
    const char* folder;
    const SampleNames* names;
  };
  const Case cases[] = {
      {"Pl\u00e4ne", &kLatin},
      {"\u56f3\u9762 \u30d5\u30a9\u30eb\u30c0", &kJapanese},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    testing_support::DrawingFolder root;
    testing_support::DrawingFolder scratch;
    WriteSampleSet(root.Path() / PathFromUtf8(c.folder), *c.names);
    const Ran ran = RunProgram(fs::path(TSQ_BINARY_DIR) / "tsqlinks.exe", {"check", c.folder},
                               root.Path(), scratch.Path());
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
    EXPECT_EQ(ran.err, "");
    for (const char* drawing : {c.names->site_plan, c.names->house}) {
      const std::string shown = std::string(c.folder) + "/" + drawing + " ";
      EXPECT_NE(ran.out.find("\n" + shown), std::string::npos) << shown << "\n" << ran.out;
    }
    EXPECT_EQ(ran.out.find("broken"), std::string::npos) << ran.out;
  }
}

// tsqlinks mv moves a drawing into a folder named beyond ASCII, and the
// links into it and its own relative links are worked out anew there:
// the set checks sound afterwards, and the site plan's link names the new
// place relative to it.
TEST(NonAsciiPaths, TsqlinksMovesADrawingIntoAFolderNamedBeyondAscii) {
  struct Case {
    const char* folder;
    const SampleNames* names;
    const char* into;  // the house's new folder inside `folder`, and its name
    const char* name;
  };
  const Case cases[] = {
      {"Pl\u00e4ne", &kLatin, "Alte H\u00e4user", "Haus \u00f6.tsq"},
      {"\u56f3\u9762", &kJapanese, "\u53e4\u3044", "\u65e7\u5bb6.tsq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    testing_support::DrawingFolder root;
    testing_support::DrawingFolder scratch;
    const fs::path folder = root.Path() / PathFromUtf8(c.folder);
    WriteSampleSet(folder, *c.names);
    fs::create_directories(folder / PathFromUtf8(c.into));
    const std::string from = std::string(c.folder) + "/" + c.names->house;
    const std::string to = std::string(c.folder) + "/" + c.into + "/" + c.name;
    const fs::path tsqlinks = fs::path(TSQ_BINARY_DIR) / "tsqlinks.exe";
    const Ran moved = RunProgram(tsqlinks, {"mv", "--write", "--set", c.folder, from, to},
                                 root.Path(), scratch.Path());
    ASSERT_EQ(moved.status, 0) << moved.out << moved.err;
    EXPECT_FALSE(fs::exists(root.Path() / PathFromUtf8(from)));
    const std::string link = std::string("file://") + c.into + "/" + c.name;
    EXPECT_NE(ReadFile(folder / PathFromUtf8(c.names->site_plan)).find("\"" + link + "\""),
              std::string::npos)
        << link;
    const Ran checked = RunProgram(tsqlinks, {"check", c.folder}, root.Path(), scratch.Path());
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    EXPECT_NE(checked.out.find("\n" + to + " "), std::string::npos) << checked.out;
    EXPECT_EQ(checked.out.find("broken"), std::string::npos) << checked.out;
  }
}

// The test host installed in a folder named beyond ASCII (the command's
// DLL and its language DLLs beside it, as the build lays them out), run
// from that folder on a drawing and a script named beyond ASCII: it loads
// the command, whose prompt is read from its language DLL, and a click on
// the house follows its link "file://Haus ä.tsq".
TEST(NonAsciiPaths, TheTestHostRunsFromAFolderNamedBeyondAsciiAndFollowsItsLinks) {
  if (!fs::exists(Library())) GTEST_SKIP() << "the command's DLL is not built: " << Library();
  struct Case {
    const char* folder;
    const SampleNames* names;
    const char* script;
  };
  const Case cases[] = {
      {"Pr\u00fcfung Ordner", &kLatin, "Sitzung \u00e4.tsqs"},
      {"\u8a66\u9a13 \u30d5\u30a9\u30eb\u30c0", &kJapanese, "\u64cd\u4f5c.tsqs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    testing_support::DrawingFolder root;
    testing_support::DrawingFolder scratch;
    const fs::path folder = root.Path() / PathFromUtf8(c.folder);
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    const fs::path built(TSQ_BINARY_DIR);
    fs::copy_file(built / "tsqtesthost.exe", bin / "tsqtesthost.exe");
    fs::copy_file(Library(), bin / Library().filename());
    for (const char* language : {"en", "de", "ja"}) {
      const std::string name = std::string("tsqHyperLinks_") + language + ".dll";
      fs::copy_file(built / name, bin / name);
    }
    WriteSampleSet(folder, *c.names);
    WriteFile(folder / PathFromUtf8(c.script), "click left house\n");

    const Ran ran = RunProgram(bin / "tsqtesthost.exe", {"--script", c.script, c.names->site_plan},
                               folder, scratch.Path());
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
    EXPECT_EQ(ran.err, "");
    const std::string opened = std::string("opened ") + c.names->site_plan + "\n";
    EXPECT_EQ(ran.out.substr(0, opened.size()), opened) << ran.out;
    EXPECT_NE(ran.out.find("prompt \"Updating the links on this sheet"), std::string::npos)
        << ran.out;
    EXPECT_NE(ran.out.find(std::string("\nopened ") + c.names->house + "\n"), std::string::npos)
        << ran.out;
    EXPECT_EQ(ran.out.find("report "), std::string::npos) << ran.out;
  }
}

}  // namespace
}  // namespace windows::test_host
