// SPDX-License-Identifier: Apache-2.0
// Relinking a moved drawing set: a dry run that writes nothing, then the
// changes written with the host's save, so that the set checks clean; and
// relinking back gives the same bytes.
#include "report/relink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/link_check.h"
#include "report/relink_words.h"
#include "report_fixture.h"

namespace report {
namespace {

using testing::ReportTest;

constexpr const char* kOldFolder = "/srv/drawings/site";

class RelinkSet : public ReportTest {
 protected:
  void SetUp() override {
    set = CopySet("moved");
    // The bytes the host writes, so that a round trip can be compared.
    for (const char* name : kDrawings) {
      auto document = Open(set / name);
      document->Save();
      document->Close(false);
    }
  }
  RelinkResult RelinkAll(const RelinkRule& rule, bool write) {
    RelinkResult all;
    for (const char* name : kDrawings) {
      auto document = Open(set / name);
      RelinkResult one = Relink(*document, rule, write, Namer());
      all.changes.insert(all.changes.end(), one.changes.begin(), one.changes.end());
      all.failures.insert(all.failures.end(), one.failures.begin(), one.failures.end());
      document->Close(false);
    }
    return all;
  }
  bool AnyBrokenIn() {
    bool broken = false;
    for (const char* name : kDrawings) {
      auto document = Open(set / name);
      std::vector<LinkRow> rows = ReadLinks(*document, Namer());
      CheckLinks(*host.Application(), files, rows);
      for (const LinkRow& row : rows) {
        for (const std::string& problem : row.problems) {
          ADD_FAILURE() << name << " " << row.object << " " << row.name << ": " << problem;
        }
      }
      broken = broken || AnyBroken(rows);
      document->Close(false);
    }
    return broken;
  }
  std::vector<std::string> Bytes() {
    std::vector<std::string> bytes;
    for (const char* name : kDrawings) bytes.push_back(Read(set / name));
    return bytes;
  }

  static constexpr const char* kDrawings[] = {"site.tsq", "block-a.tsq"};
  std::filesystem::path set;
};

// A relink that must leave its drawing's file as it was, run in a dry run
// and then writing.
class UnsavedRelink : public ReportTest {
 protected:
  using Check = std::function<void(const RelinkResult&, const std::shared_ptr<host::Document>&)>;

  // Relinks a copy of the drawing `name` of the set `set` by `rule`, in a dry
  // run and then writing, and hands each result to `check` with its
  // document open.
  void RelinkDryAndWritten(const char* set, const char* name, const RelinkRule& rule,
                           const Check& check) {
    const std::filesystem::path drawing = CopySet(set) / name;
    const std::string before = Read(drawing);
    for (const bool write : {false, true}) {
      SCOPED_TRACE(write ? "written" : "dry run");
      auto document = Open(drawing);
      const RelinkResult result = Relink(*document, rule, write, Namer());
      EXPECT_FALSE(result.saved);
      check(result, document);
      document->Close(false);
      EXPECT_EQ(Read(drawing), before);
    }
    std::filesystem::remove_all(drawing.parent_path());
  }
};

TEST_F(RelinkSet, TheDryRunListsEveryChangeAndWritesNothing) {
  const std::vector<std::string> before = Bytes();
  RelinkResult dry = RelinkAll({kOldFolder, set.string()}, false);
  EXPECT_TRUE(dry.failures.empty());
  // site.tsq: 4 links and 3 entries; block-a.tsq: 3 links and 3 entries.
  // The web address that holds the folder's text is not a path: it stays.
  EXPECT_EQ(dry.changes.size(), 13u);
  for (const RelinkChange& change : dry.changes) {
    SCOPED_TRACE(change.object + " " + change.value_before);
    EXPECT_EQ(change.value_after.find(kOldFolder), std::string::npos);
    if (change.set == "_TSQTarget") {
      EXPECT_TRUE(change.value_after.starts_with(change.name_after + "!"));
    } else {
      EXPECT_EQ(change.name_after, change.name_before);
    }
  }
  EXPECT_EQ(Bytes(), before);
}

TEST_F(RelinkSet, WrittenChangesMakeTheMovedSetCheckCleanAndRelinkingBackGivesTheSameBytes) {
  const std::vector<std::string> before = Bytes();
  RelinkResult there = RelinkAll({kOldFolder, set.string()}, true);
  ASSERT_TRUE(there.failures.empty()) << there.failures.front();
  EXPECT_EQ(there.changes.size(), 13u);
  EXPECT_FALSE(AnyBrokenIn());

  RelinkResult back = RelinkAll({set.string(), kOldFolder}, true);
  ASSERT_TRUE(back.failures.empty()) << back.failures.front();
  EXPECT_EQ(back.changes.size(), there.changes.size());
  EXPECT_EQ(Bytes(), before);
}

// Each change named as a user knows it: the object, the link's name as its
// menu shows it (no default marker, no set), and whether the link's target
// or its sheet entry moves.
TEST_F(RelinkSet, ChangesAreNamedByTheLinkTheyMoveAsItsMenuShowsIt) {
  struct Named {
    std::string object, link;
    ChangedPart part;
    bool operator==(const Named&) const = default;
  };
  const std::vector<Named> expected = {
      // site.tsq
      {"block-a", "block-a.tsq", ChangedPart::kTarget},
      {"block-a", "notes", ChangedPart::kTarget},
      {"block-a", "block-a.tsq", ChangedPart::kSheetEntry},
      {"key-plan", "key plan", ChangedPart::kTarget},
      {"key-plan", "key plan", ChangedPart::kSheetEntry},
      {"back", "site", ChangedPart::kTarget},
      {"back", "site", ChangedPart::kSheetEntry},
      // block-a.tsq: one object with two drawing links and their entries
      {"to-site", "site", ChangedPart::kTarget},
      {"to-site", "up", ChangedPart::kTarget},
      {"to-site", "site", ChangedPart::kSheetEntry},
      {"to-site", "up", ChangedPart::kSheetEntry},
      {"down", "level 1", ChangedPart::kTarget},
      {"down", "level 1", ChangedPart::kSheetEntry},
  };
  std::vector<Named> named;
  for (const char* name : kDrawings) {
    auto document = Open(set / name);
    const std::vector<LinkRow> links = ReadLinks(*document, Namer());
    for (const RelinkChange& change :
         Relink(*document, {kOldFolder, set.string()}, false, Namer()).changes) {
      const ChangeWords words = WordsOf(change, links);
      named.push_back({change.object, words.link, words.part});
    }
    document->Close(false);
  }
  ASSERT_EQ(named.size(), expected.size());
  for (std::size_t i = 0; i < named.size(); ++i) {
    EXPECT_EQ(named[i], expected[i]) << i << ": " << named[i].object << " " << named[i].link;
  }
  EXPECT_EQ(PartName(ChangedPart::kTarget), "target");
  EXPECT_EQ(PartName(ChangedPart::kSheetEntry), "sheet entry");
}

TEST_F(RelinkSet, AnEntryWithoutALinkOfItsTargetIsNamedByNoLink) {
  auto document = Open(set / "site.tsq");
  RelinkChange orphan;
  orphan.drawing = document->FullName();
  orphan.sheet = "Site";
  orphan.object = "block-a";
  orphan.set = "_TSQTarget";
  orphan.name_before = "file:///srv/drawings/site/elsewhere.tsq";
  const ChangeWords words = WordsOf(orphan, ReadLinks(*document, Namer()));
  EXPECT_EQ(words.link, "");
  EXPECT_EQ(words.part, ChangedPart::kSheetEntry);
  document->Close(false);
}

TEST_F(RelinkSet, ARuleThatMatchesNothingLeavesTheFilesAlone) {
  const std::vector<std::string> before = Bytes();
  RelinkResult none = RelinkAll({"/srv/drawings/sit", "/x"}, true);
  EXPECT_TRUE(none.changes.empty());
  EXPECT_TRUE(none.failures.empty());
  EXPECT_EQ(Bytes(), before);
}

// A text the rule matches but leaves as it was is no change: it is not
// listed, and a drawing with nothing else to change is not saved.
TEST_F(UnsavedRelink, ATextTheRuleLeavesAsItWasIsNoChange) {
  struct Case {
    const char* what;
    const char* set;
    const char* drawing;
    RelinkRule rule;
    std::vector<std::string> changed;  // the values before of the changes listed
  } cases[] = {
      {"the prefix replaced by itself",
       "moved",
       "site.tsq",
       {"/srv/drawings/site", "/srv/drawings/site"},
       {}},
      {"a drive letter in the rule's case already",
       "clash",
       "clash.tsq",
       {"C:\\site", "c:\\site", true},
       {"file://C:\\site\\plan.tsq", "file://C:\\site\\plan.tsq!Plan"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RelinkDryAndWritten(c.set, c.drawing, c.rule, [&](const RelinkResult& result, const auto&) {
      std::vector<std::string> changed;
      for (const RelinkChange& change : result.changes) {
        changed.push_back(change.value_before);
        EXPECT_TRUE(change.value_after != change.value_before ||
                    change.name_after != change.name_before)
            << change.object << " " << change.name_before;
      }
      EXPECT_EQ(changed, c.changed);
    });
  }
}

// A change that writing would not get through, or that would break its
// link, is refused in the dry run as when writing: the drawing is changed
// whole or not at all, and the refusal names the link or entry.
TEST_F(UnsavedRelink, ChangesThatWouldBreakALinkAreRefusedAlikeInTheDryRunAndWhenWriting) {
  struct Case {
    const char* what;
    const char* set;
    const char* drawing;
    RelinkRule rule;
    std::vector<std::string> refusals;
  } cases[] = {
      {"an entry renamed onto another",
       "clash",
       "clash.tsq",
       {"/srv/drawings/site", "/srv/drawings/plans"},
       {"sheet \"Plan\", old-and-new: the sheet entries \"file:///srv/drawings/site/plan.tsq\" "
        "and \"file:///srv/drawings/plans/plan.tsq\" would both be named "
        "\"file:///srv/drawings/plans/plan.tsq\""}},
      {"two entries renamed to one name",
       "clash",
       "clash.tsq",
       {"C:\\site", "D:\\site", true},
       {"sheet \"Plan\", drive-case: the sheet entries \"file://c:\\site\\plan.tsq\" and "
        "\"file://C:\\site\\plan.tsq\" would both be named \"file://D:\\site\\plan.tsq\""}},
      {"a \"!\" brought into drawing links",
       "moved",
       "block-a.tsq",
       {"/srv/drawings/site", "/home/ann/site!old"},
       {"sheet \"Level 1\", to-site: the drawing link \"site\" would become "
        "\"file:///home/ann/site!old/site.tsq\": a \"!\" in a drawing link's path is read as the "
        "start of its sheet name",
        "sheet \"Level 1\", to-site: the drawing link \"up\" would become "
        "\"file:///home/ann/site!old/block-a.tsq\"",
        "sheet \"Level 2\", down: the drawing link \"level 1\" would become "
        "\"file:///home/ann/site!old/block-a.tsq\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RelinkDryAndWritten(
        c.set, c.drawing, c.rule, [&](const RelinkResult& result, const auto& document) {
          EXPECT_FALSE(result.changes.empty());
          ASSERT_EQ(result.failures.size(), c.refusals.size());
          for (std::size_t i = 0; i < c.refusals.size(); ++i) {
            EXPECT_TRUE(result.failures[i].starts_with(c.refusals[i])) << result.failures[i];
          }
          EXPECT_FALSE(host.IsModified(document)) << "a refused drawing was changed in part";
        });
  }
}

}  // namespace
}  // namespace report
