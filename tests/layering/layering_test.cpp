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

const std::set<std::string> kSkipped = {"build", "tests", "bench",    "fuzz",
                                        "tools", "docs",  "examples", "lang"};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Layering, EverySourceIncludesOnlyTheLayersBelowIt) {
  const std::filesystem::path root = TSQ_SOURCE_DIR;
  const std::filesystem::path table = root / "tests/layering/layers.txt";
  const layering::Rules rules = layering::ParseRules(ReadFile(table), table.string());
  const auto violations = layering::CheckTree(root, rules, kSkipped);
  EXPECT_TRUE(violations.empty()) << layering::Describe(violations);
}

// The benchmarks' floors are held against the program and must share no
// code with it: they include their own headers and outside libraries'
// (simdjson, the standard library), no header of the program.
constexpr const char* kFloorsTable = "floors:\n";

TEST(Layering, TheFloorsIncludeNoHeaderOfTheProgram) {
  const std::filesystem::path bench = std::filesystem::path(TSQ_SOURCE_DIR) / "bench";
  const layering::Rules rules = layering::ParseRules(kFloorsTable, "floors table");
  const auto violations = layering::CheckFolder(bench, "floors", rules);
  EXPECT_TRUE(violations.empty()) << layering::Describe(violations);
}

TEST(Layering, TheFloorCheckRefusesAnyHeaderOfTheProgram) {
  struct Case {
    const char* what;
    const char* text;
    const char* expected;  // "" : allowed
  };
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
    std::filesystem::create_directories(tree.PathOf("floors"));
    std::ofstream(tree.PathOf("floors/a.cpp")) << c.text;
    // Beside the floors, the benchmarks themselves include the program.
    std::ofstream(tree.PathOf("bench_main.cpp")) << "#include \"substitute/host.h\"\n";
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
)";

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
  };
  const layering::Rules rules = layering::ParseRules(kTable, "table");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::DrawingFolder tree;
    const std::filesystem::path file = tree.PathOf(c.file.path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << c.file.text;
    // A skipped folder and a hidden one are not read, whatever they hold.
    std::filesystem::create_directories(tree.PathOf("tests"));
    std::ofstream(tree.PathOf("tests/t.cpp")) << "#include \"top/t.h\"\n";
    std::filesystem::create_directories(tree.PathOf(".git"));
    std::ofstream(tree.PathOf(".git/x.h")) << "#include \"top/t.h\"\n";
    EXPECT_EQ(layering::Describe(layering::CheckTree(tree.Path(), rules, {"tests"})), c.expected);
  }
}

TEST(Layering, ATableThatCannotBeReadNamesTheLine) {
  struct Case {
    const char* table;
    const char* message;
  };
  const Case cases[] = {
      {"base: std\nno colon here\n", "t:2: expected \"folder: folders it may include\""},
      {"base:\nbase: std\n", "t:2: folder base named twice"},
      {"a b: std\n", "t:1: expected \"folder: folders it may include\""},
      {"\n\ntop: missing\n", "t:3: top names missing, which has no line of its own"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    try {
      layering::ParseRules(c.table, "t");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(Layering, AFolderReachesWhatTheFoldersItNamesReach) {
  const layering::Rules rules = layering::ParseRules(kTable, "table");
  EXPECT_EQ(layering::Reachable(rules, "adapter"),
            (std::set<std::string>{"adapter", "base", "middle", "top"}));
  EXPECT_EQ(layering::Reachable(rules, "base"), std::set<std::string>{"base"});
  EXPECT_TRUE(layering::Reachable(rules, "unknown").empty());
}

}  // namespace
