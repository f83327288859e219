// SPDX-License-Identifier: Apache-2.0
// The layers of the program stay apart: no source includes a folder its
// layer may not reach, and the core includes nothing but the standard
// library. The checker itself is tried on small trees that break each rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "layering/include_check.h"
#include "support/drawing_folder.h"

namespace {

// The build's own folder, which the table does not describe.
const std::set<std::string> kSkipped = {"build"};

// The iterators copy the stream to its end, so blanks and line breaks survive and line numbers in
// later messages stay true. A file that cannot be opened gives an empty string here, not an error,
// so a wrong path shows up only in what the caller makes of empty text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The table is read anew on each call, so the tests share no state and can run alone or in any
// order. TSQ_SOURCE_DIR must be defined by the build as a string holding the root of the sources.
layering::Rules SourceTreeRules() {
  const std::filesystem::path table =
      std::filesystem::path(TSQ_SOURCE_DIR) / "tests/layering/layers.txt";
  // The full path goes in as the table's name, so a line that cannot be parsed is reported as
  // "path:line: ..." and can be found at once.
  return layering::ParseRules(ReadFile(table), table.string());
}

TEST(Layering, EverySourceIncludesOnlyTheLayersBelowIt) {
  // Only the build folder is skipped by name. The tests and benchmarks are walked too, so they
  // need a line in the table, if only one that says "any".
  const auto violations = layering::CheckTree(TSQ_SOURCE_DIR, SourceTreeRules(), kSkipped);
  EXPECT_TRUE(violations.empty()) << layering::Describe(violations);
}

// A folder added at the top cannot go without a place in the table.
TEST(Layering, EveryTopLevelFolderHasALineInTheTable) {
  // CheckTree looks at .h and .cpp files, so a new folder holding only scripts or documents would
  // pass it. This looks at the folders themselves and finds those as well.
  const auto unlisted =
      layering::UnlistedTopLevelFolders(TSQ_SOURCE_DIR, SourceTreeRules(), kSkipped);
  EXPECT_TRUE(unlisted.empty()) << "no line in tests/layering/layers.txt: "
                                << testing::PrintToString(unlisted);
}

// The table a newcomer reads is the table the check holds.
TEST(Layering, TheArchitectureDocumentShowsTheLayerTable) {
  const std::filesystem::path document =
      std::filesystem::path(TSQ_SOURCE_DIR) / "docs/architecture.md";
  // The heading is the key by which the table is found. Whoever rewords it in the document must
  // change it here too, or the parser throws and the test fails.
  const layering::Rules documented = layering::ParseArchitectureTable(
      ReadFile(document), "## What each folder may include", document.string());
  // An empty string means agreement. Comparing with "" rather than testing a bool makes a failure
  // print the folders that differ, one per line.
  EXPECT_EQ(layering::Differences(SourceTreeRules(), "layers.txt", documented, "architecture.md"),
            "");
}

// The benchmarks' floors are held against the program and must share no
// code with it: they include their own headers and outside libraries'
// (simdjson, the standard library), no header of the program.
constexpr const char* kFloorsTable = "floors:\n";

TEST(Layering, TheFloorsIncludeNoHeaderOfTheProgram) {
  // The root is bench, not the top of the sources, so that the files are named "floors/..." and an
  // include of "floors/grid.h" belongs to the one folder the table knows.
  const std::filesystem::path bench = std::filesystem::path(TSQ_SOURCE_DIR) / "bench";
  const layering::Rules rules = layering::ParseRules(kFloorsTable, "floors table");
  // Only the floors are walked. The rest of bench has no line in this one-line table, and
  // CheckTree would report each source there for that reason.
  const auto violations = layering::CheckFolder(bench, "floors", rules);
  EXPECT_TRUE(violations.empty()) << layering::Describe(violations);
}

// Tries the same one-line table on made-up files, so that an empty result for the real floors is
// known to come from their includes and not from a check that finds nothing.
TEST(Layering, TheFloorCheckRefusesAnyHeaderOfTheProgram) {
  struct Case {
    const char* what;
    const char* text;
    const char* expected;  // "" : allowed
  };
  // Neither "substitute" nor "links" has a line in the table, yet including them is refused:
  // whatever a folder does not reach is forbidden, known or not. So the table need not list the
  // program's folders. Without "std" on the floors' line, headers in angle brackets such as
  // simdjson's pass.
  const Case cases[] = {
      {"the floors' own header", "#include \"floors/grid.h\"\n", ""},
      {"an outside library and the standard one", "#include <simdjson.h>\n#include <vector>\n", ""},
      {"the model's types", "#include \"substitute/model.h\"\n",
       "floors/a.cpp:1: includes \"substitute/model.h\": floors may not include substitute (it "
       "may include floors)\n"},
      {"the link vocabulary, further down", "#include <string>\n#include \"links/names.h\"\n",
       "floors/a.cpp:2: includes \"links/names.h\": floors may not include links (it may include "
       "floors)\n"},
  };
  const layering::Rules rules = layering::ParseRules(kFloorsTable, "floors table");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::DrawingFolder tree;
    // An ofstream does not create missing folders; without this the write would fail silently and
    // the check would have no file to read.
    std::filesystem::create_directories(tree.PathOf("floors"));
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the check opens it.
    std::ofstream(tree.PathOf("floors/a.cpp")) << c.text;
    // Beside the floors, the benchmarks themselves include the program.
    std::ofstream(tree.PathOf("bench_main.cpp")) << "#include \"substitute/host.h\"\n";
    // The expected text never mentions bench_main.cpp, so this also proves that CheckFolder stays
    // inside the folder it is given.
    EXPECT_EQ(layering::Describe(layering::CheckFolder(tree.Path(), "floors", rules)), c.expected);
  }
}

// A small tree: the bottom, a behaviour and the top, as the table below
// orders them.
constexpr const char* kTable = R"(
base: std
middle: base std   # a comment
top: middle std
adapter: top
checks: any
notes: no-sources
)";

// One file to be written into a tree: its path from the tree's root, and its whole content.
struct FileText {
  const char* path;
  const char* text;
};

TEST(Layering, TheCheckRefusesWhatRunsAgainstTheTable) {
  struct Case {
    const char* what;
    FileText file;
    const char* expected;  // "" : allowed
  };
  const Case cases[] = {
      {"an include one layer down", {"top/a.cpp", "#include \"middle/m.h\"\n"}, ""},
      {"an include two layers down", {"top/a.cpp", "#include \"base/b.h\"\n"}, ""},
      {"an include of the file's own folder", {"middle/a.cpp", "#include \"middle/m.h\"\n"}, ""},
      {"a file beside the including one", {"middle/a.cpp", "#include \"m.h\"\n"}, ""},
      {"a standard header in the core", {"base/a.cpp", "#include <string_view>\n"}, ""},
      {"any header in an adapter", {"adapter/a.cpp", "#include <QString>\n"}, ""},
      {"an include that runs up a layer",
       {"middle/a.cpp", "#include <string>\n\n#include \"top/t.h\"\n"},
       "middle/a.cpp:3: includes \"top/t.h\": middle may not include top (it may include base, "
       "middle)\n"},
      {"an include of the core's top from its bottom, spaced out",
       {"base/a.h", "#pragma once\n  #  include   \"top/t.h\"  // why not\n"},
       "base/a.h:2: includes \"top/t.h\": base may not include top (it may include base)\n"},
      {"the core including an adapter",
       {"top/a.cpp", "#include \"adapter/x.h\"\n"},
       "top/a.cpp:1: includes \"adapter/x.h\": top may not include adapter (it may include base, "
       "middle, top)\n"},
      {"a toolkit header in the core",
       {"middle/a.cpp", "#include <QString>\n"},
       "middle/a.cpp:1: includes <QString>, which is no standard library header; middle is part "
       "of the core\n"},
      {"an operating-system header in the core",
       {"base/a.cpp", "#include <unistd.h>\n"},
       "base/a.cpp:1: includes <unistd.h>, which is no standard library header; base is part of "
       "the core\n"},
      {"a folder the table does not know",
       {"newcomer/a.cpp", "#include \"base/b.h\"\n"},
       "newcomer/a.cpp: folder \"newcomer\" has no line in the layer table\n"},
      {"a sub-folder is a folder of its own",
       {"middle/deep/a.cpp", "\n"},
       "middle/deep/a.cpp: folder \"middle/deep\" has no line in the layer table\n"},
      {"an unchecked folder includes anything", {"checks/a.cpp", "#include \"x/y.h\"\n"}, ""},
      {"and so do its sub-folders", {"checks/deep/a.cpp", "#include <QString>\n"}, ""},
      {"a folder without sources holds other files", {"notes/a.md", "#include \"x/y.h\"\n"}, ""},
      {"a source where there should be none",
       {"notes/a.h", "\n"},
       "notes/a.h: folder \"notes\" is marked no-sources in the layer table\n"},
  };
  const layering::Rules rules = layering::ParseRules(kTable, "table");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::DrawingFolder tree;
    const std::filesystem::path file = tree.PathOf(c.file.path);
    // Creates each missing level, which "middle/deep/a.cpp" needs, since its folder lies two below
    // the root.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << c.file.text;
    // A skipped folder and a hidden one are not read, whatever they hold.
    std::filesystem::create_directories(tree.PathOf("tests"));
    // The table has no line for tests, so if the skipping failed, each case would gain a
    // violation, even those that expect "".
    std::ofstream(tree.PathOf("tests/t.cpp")) << "#include \"top/t.h\"\n";
    std::filesystem::create_directories(tree.PathOf(".git"));
    // Unlike tests, .git is not in the set passed below; the checker must leave hidden folders out
    // by itself.
    std::ofstream(tree.PathOf(".git/x.h")) << "#include \"top/t.h\"\n";
    EXPECT_EQ(layering::Describe(layering::CheckTree(tree.Path(), rules, {"tests"})), c.expected);
  }
}

TEST(Layering, ATableThatCannotBeReadNamesTheLine) {
  struct Case {
    const char* table;
    const char* message;
  };
  // Lines count from 1 and blank ones are included, hence "t:3" for the folder after two empty
  // lines. A name with a space in it, "a b", gets the same message as a line with no colon.
  const Case cases[] = {
      {"base: std\nno colon here\n", "t:2: expected \"folder: folders it may include\""},
      {"base:\nbase: std\n", "t:2: folder base named twice"},
      {"a b: std\n", "t:1: expected \"folder: folders it may include\""},
      {"\n\ntop: missing\n", "t:3: top names missing, which has no line of its own"},
      {"base: any std\n", "t:1: \"any\" stands alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    try {
      layering::ParseRules(c.table, "t");
      // Reached only when ParseRules returns instead of throwing. The failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      // Both sides are C strings; EXPECT_EQ would compare their addresses, EXPECT_STREQ compares
      // the text.
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(Layering, ATopLevelFolderWithoutALineIsNamed) {
  constexpr const char* kMarked = "base: std\nchecks: any\nnotes: no-sources\n";
  testing_support::DrawingFolder tree;
  // Making "apps/one" also makes "apps", the folder that is then seen at the top level.
  for (const char* folder : {"base", "checks", "apps/one", "newcomer", ".hidden", "build"}) {
    std::filesystem::create_directories(tree.PathOf(folder));
  }
  const layering::Rules with_apps =
      layering::ParseRules(std::string(kMarked) + "apps/one: base\n", "table");
  // Each of the others is passed over for a different reason: base, checks and notes-style marks
  // count as lines, apps is known through the line of apps/one, .hidden by its dot, and build by
  // the set given here.
  EXPECT_EQ(layering::UnlistedTopLevelFolders(tree.Path(), with_apps, {"build"}),
            std::vector<std::string>{"newcomer"});
}

TEST(Layering, TheDocumentsTableIsReadAndComparedFolderByFolder) {
  constexpr const char* kDocument = R"(# Layers

## What each folder may include

| Folder | May include | Standard library only |
|---|---|---|
| `base/` | nothing else | yes |
| `middle/`, `other/` | `base/` | yes |
| `adapter/` | `middle/`, `other/` (the forms) | no |
| `checks/` | any layer (not checked) | |
| `notes/` | no C++ sources | |

After the table.
)";
  // The row for middle and other yields two rules. "(the forms)" and "nothing else" stand outside
  // code spans and add no folder, and an empty third cell counts as no.
  const layering::Rules documented =
      layering::ParseArchitectureTable(kDocument, "## What each folder may include", "doc");
  const layering::Rules table = layering::ParseRules(
      "base: std\nmiddle: base std\nother: base std\nadapter: middle other\nchecks: any\n"
      "notes: no-sources\n",
      "t");
  EXPECT_EQ(layering::Differences(table, "t", documented, "doc"), "");

  // Departs from the document in four ways: middle loses "std", adapter loses other, extra is new
  // and notes is gone.
  const layering::Rules changed = layering::ParseRules(
      "base: std\nmiddle: base\nother: base std\nadapter: middle\nchecks: any\nextra: base\n", "t");
  // The lines come in the folders' alphabetical order, and base, checks and other, which agree,
  // get none. Only the folders named outright are compared: adapter shows "middle", not the base
  // it reaches through it.
  EXPECT_EQ(layering::Differences(changed, "t", documented, "doc"),
            "adapter: t says \"middle\", doc \"middle other\"\n"
            "extra: in t only\n"
            "middle: t says \"base\", doc \"base std\"\n"
            "notes: in doc only\n");

  struct Case {
    const char* document;
    const char* message;
  };
  const Case cases[] = {
      {"# Nothing here\n", "doc:1: no heading \"## What each folder may include\""},
      {"## What each folder may include\n\nNo table.\n",
       "doc:3: no table under \"## What each folder may include\""},
      {"## What each folder may include\n| a | b | c |\n|---|---|---|\n| base | x | yes |\n",
       "doc:4: expected \"| `folder/` | what it may include | yes or no |\""},
      {"## What each folder may include\n| a | b | c |\n|---|---|---|\n| `a/` | | yes |\n"
       "| `a/` | | yes |\n",
       "doc:5: folder a named twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    try {
      layering::ParseArchitectureTable(c.document, "## What each folder may include", "doc");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(Layering, AFolderReachesWhatTheFoldersItNamesReach) {
  const layering::Rules rules = layering::ParseRules(kTable, "table");
  // Adapter names only top; middle and base come in through the lines of top and middle, and the
  // folder itself belongs to the set.
  EXPECT_EQ(layering::Reachable(rules, "adapter"),
            (std::set<std::string>{"adapter", "base", "middle", "top"}));
  // The "std" on base's line is a mark, not a folder, so it does not appear in the reach.
  EXPECT_EQ(layering::Reachable(rules, "base"), std::set<std::string>{"base"});
  // A known folder reaches at least itself, so an empty set can only mean that the table has no
  // such line.
  EXPECT_TRUE(layering::Reachable(rules, "unknown").empty());
}

}  // namespace
