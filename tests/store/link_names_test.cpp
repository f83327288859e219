// SPDX-License-Identifier: Apache-2.0
// Link names: derived from a target, stripped of a trailing number, and
// made unique on an object by numbering.
#include "store/link_names.h"

#include <gtest/gtest.h>

#include "host/error.h"
#include "link_test_support.h"
#include "links/names.h"
#include "store/link_set.h"

namespace {

using store_testing::DrawingWith;
using store_testing::ReportLabels;
using store_testing::SessionFixture;
using store_testing::Set;
using store_testing::SetsOf;
using store_testing::Text;

TEST(LinkNames, AUniqueNameIsTheBaseOrTheFirstFreeNumber) {
  struct Case {
    const char* object;
    const char* proposed;
    const char* unique;
  };
  // On o1 both "plan" and "plan(2)" are taken, so "plan(7)" loses its number, finds the base and 2
  // in use, and comes back as "plan(3)"; the proposed 7 is not kept. "Plan" is returned as it
  // stands, so names differing only in case do not collide. The second object holds no links,
  // which is why "plan(5)" becomes plain "plan" there.
  const Case cases[] = {
      {"o1", "plan", "plan(3)"}, {"o1", "plan(7)", "plan(3)"},
      {"o1", "Plan", "Plan"},    {"o1", "other(4)", "other"},
      {"o1", "b(2)", "b(3)"},    {"o1", "b", "b(3)"},
      {"o2", "plan(5)", "plan"}, {"o2", "(2)", ""},
      {"o2", "x", "x"},
  };
  SessionFixture f;
  // The first name is stored with a "<DEFAULT>" suffix, yet it must still block the candidate
  // "plan", so the comparison has to leave that suffix out.
  f.Open(DrawingWith({{{"_Hyperlinks",
                        {{"plan<DEFAULT>", 8, Text("t1")},
                         {"plan(2)", 8, Text("t2")},
                         {"b", 8, Text("t3")},
                         {"b(2)", 8, Text("t4")}}}},
                      {}}),
         "x.tsq");
  // All cases share one opened drawing. Asking for a name does not reserve it: "b(2)" and then "b"
  // both yield "b(3)", so the order of the cases does not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " " + c.proposed);
    EXPECT_EQ(store::GetUniqueName(f.library, c.proposed, f.host.FindObject(c.object)), c.unique);
  }
  EXPECT_TRUE(f.log.reports.empty());
}

TEST(LinkNames, AUniqueNameLooksAtTheConvertedLinksOfAnOlderLayout) {
  SessionFixture f;
  f.Open(DrawingWith({{{"Hyperlinks", {{"1", 8, Text("http://www.plan.com/a")}}}}}), "x.tsq");
  // The old entry is named only "1", so "plan.com" can collide only with the name derived from its
  // URL during conversion. That collision pushes the result to "plan.com(2)".
  EXPECT_EQ(store::GetUniqueName(f.library, "plan.com", f.host.FindObject("o1")), "plan.com(2)");
  EXPECT_EQ(SetsOf(f, "o1"), std::vector<std::string>{
                                 R"(_Hyperlinks{plan.com<DEFAULT> 8="http://www.plan.com/a"})"});
}

TEST(LinkNames, AFailingLookupCountsTheCandidateAsFree) {
  SessionFixture f;
  f.Open(DrawingWith({{{"_Hyperlinks", {{"plan<DEFAULT>", 8, Text("t1")}}}}}), "x.tsq");
  // The failure is set after the drawing is open, so that it hits the enumeration made by the
  // lookup.
  f.host.Calls().FailMember("AttributeSet.Attributes", 31337, "injected failure");
  // "plan" is in fact taken, but the lookup that would show it fails, so the stripped base is
  // returned without a number. The single report below fits one lookup, with no further candidate
  // tried.
  EXPECT_EQ(store::GetUniqueName(f.library, "plan(4)", f.host.FindObject("o1")), "plan");
  EXPECT_EQ(ReportLabels(f), std::vector<std::string>{"MHyperlinks:GetHyperlinkByName()"});
}

// A link set that, each time it is enumerated, holds one link bearing the
// next of `taken_` and, once those are used up, a name nobody asks for. To
// GetUniqueName, which enumerates once per candidate, every candidate in
// `taken_` is taken, without a set of that size being scanned once per
// candidate.
class TakenNamesSet : public host::AttributeSet {
 public:
  explicit TakenNamesSet(std::vector<std::string> taken) : taken_(std::move(taken)) {}

  std::size_t Enumerations() const { return enumerations_; }

  std::shared_ptr<host::Attribute> Item(std::int32_t) override {
    throw host::Error(5, "test", "not by index");
  }
  std::shared_ptr<host::Attribute> Item(std::string_view) override {
    throw host::Error(5, "test", "not by name");
  }
  std::int32_t Count() override { return 1; }
  const std::string& Name() override { return name_; }
  std::shared_ptr<host::Attribute> Add(std::string_view, std::int32_t) override {
    throw host::Error(5, "test", "not added");
  }
  void Remove(std::string_view) override { throw host::Error(5, "test", "not removed"); }
  const std::vector<std::shared_ptr<host::Attribute>>& Attributes() override {
    // The count is read before it is incremented, so the first enumeration yields the first taken
    // name. The names must therefore be listed in the order in which the candidates are tried.
    std::string name = enumerations_ < taken_.size() ? taken_[enumerations_] : "unasked";
    ++enumerations_;
    // The list is kept in a member because a reference to it is returned; the next enumeration
    // replaces its contents.
    listed_ = {std::make_shared<Link>(std::move(name))};
    return listed_;
  }

 private:
  class Link : public host::Attribute {
   public:
    explicit Link(std::string name) : name_(std::move(name)) {}
    host::Variant Value() override { return std::string("http://example.com"); }
    void SetValue(const host::Variant&) override {}
    const std::string& Name() override { return name_; }
    std::int32_t Type() override { return host::kTextAttributeType; }

   private:
    std::string name_;
  };

  std::string name_ = links::kLinkSetName;
  std::vector<std::string> taken_;
  std::size_t enumerations_ = 0;
  std::vector<std::shared_ptr<host::Attribute>> listed_;
};

// An object that carries only that link set.
class ObjectWithSet : public host::GraphicObject {
 public:
  explicit ObjectWithSet(std::shared_ptr<host::AttributeSet> links) : links_(std::move(links)) {}

  bool IsAttributeSetPresent(std::string_view set_name) override {
    return set_name == links::kLinkSetName;
  }
  std::shared_ptr<host::AttributeSets> AttributeSets() override { return nullptr; }
  std::shared_ptr<host::AttributeSet> AttributeSets(std::string_view set_name) override {
    if (set_name != links::kLinkSetName) throw host::Error(5, "test", "no such set");
    return links_;
  }
  host::AttributeSet* AttributeSetInPlace(std::string_view set_name) override {
    // The raw pointer outlives the temporary shared pointer because the member still owns the set;
    // it stays valid as long as this object does.
    return AttributeSets(set_name).get();
  }
  const std::string& Layer() override { return layer_; }

 private:
  std::shared_ptr<host::AttributeSet> links_;
  std::string layer_ = "0";
};

TEST(LinkNames, NumberingGoesOnPast32767) {
  std::vector<std::string> taken = {"plan"};
  // Together with the base this makes 32768 taken names, so the first free number is 32769, beyond
  // the range of a signed 16-bit integer.
  for (int n = 2; n <= 32768; ++n) {
    taken.push_back("plan(" + std::to_string(n) + ")");
  }
  // The vector is passed by copy, since its size is needed again for the check below.
  auto links = std::make_shared<TakenNamesSet>(taken);
  SessionFixture f;
  EXPECT_EQ(store::GetUniqueName(f.library, "plan(9)", std::make_shared<ObjectWithSet>(links)),
            "plan(32769)");
  // One enumeration for each taken name plus one for the free candidate gives 32769. A lookup that
  // enumerated twice per candidate would put the names out of step with the candidates.
  EXPECT_EQ(links->Enumerations(), taken.size() + 1);
  // Since a failed lookup counts as free, the absence of reports shows that the search ended on a
  // real comparison and not on one of the throwing members.
  EXPECT_EQ(ReportLabels(f), std::vector<std::string>{});
}

}  // namespace
