// SPDX-License-Identifier: Apache-2.0
// The link set of a graphic object: fetching it (converting an older layout
// or creating an empty set on the way), finding the default link and a link
// by name, and the link name of a stored name.
#include "store/link_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "host/error.h"
#include "link_test_support.h"
#include "store/link_edits.h"

namespace {

using store_testing::DrawingWith;
using store_testing::ReportLabels;
using store_testing::SessionFixture;
using store_testing::Set;
using store_testing::SetsOf;
using store_testing::Text;

// Checks how the store fetches and searches the links of a graphic object. Drawings are built from
// plain lists and opened in a substitute host, and object o1 (in one test o2 as well) is handed to
// the store functions. What they did is then seen in three places: the returned values and out
// parameters, the sets the drawing holds afterwards, read through SetsOf, and the failures written
// to the report log. Tests of failures arm a fault only after the object has been found, so that
// it strikes inside the store function; this number identifies it in the reports.
constexpr std::int32_t kInjected = 31337;

TEST(LinkSet, FetchingConvertsAnOlderLayoutOrCreatesAnEmptySet) {
  struct Case {
    const char* what;
    std::vector<Set> before;
    // One line per set, in the order the object carries them, so a case also fixes where the new
    // set stands: a Tessaro set that is kept comes before the _Hyperlinks set made by the
    // conversion.
    std::vector<std::string> after;
  };
  // The last case shows the numbering. The first link takes plan(2), which is free. The second
  // wants the same name, falls back to the base plan, finds it free and takes it. The third finds
  // both taken and becomes plan(3). Two files a.doc and A.DOC clash as well, since both give
  // a.doc.
  const Case cases[] = {
      {"old set: names from the targets, the first marked, types and values kept",
       {{"Hyperlinks",
         {{"1", 8, Text("file://C:\\Plans\\A.TSQ")}, {"2", 12, Text("file://C:\\Plans\\b.pdf")}}}},
       {R"(_Hyperlinks{a.tsq<DEFAULT> 8="file://C:\Plans\A.TSQ"; b.pdf 12="file://C:\Plans\b.pdf"})"}},
      {"empty old set", {{"Hyperlinks", {}}}, {"_Hyperlinks{}"}},
      {"oldest set alone",
       {{"Tessaro", {{"a", 8, Text("http://www.Two.com/x")}}}},
       {R"(_Hyperlinks{two.com<DEFAULT> 8="http://www.Two.com/x"})"}},
      {"both old sets: only Hyperlinks is converted, Tessaro stays",
       {{"Tessaro", {{"a", 8, Text("http://two.com")}}},
        {"Hyperlinks", {{"b", 8, Text("http://one.com")}}}},
       {R"(Tessaro{a 8="http://two.com"})", R"(_Hyperlinks{one.com<DEFAULT> 8="http://one.com"})"}},
      {"a link set already there: old sets are ignored and kept",
       {{"Hyperlinks", {{"b", 8, Text("http://one.com")}}},
        {"_Hyperlinks", {{"x<DEFAULT>", 8, Text("http://x.com")}}},
        {"Tessaro", {}}},
       {R"(Hyperlinks{b 8="http://one.com"})", R"(_Hyperlinks{x<DEFAULT> 8="http://x.com"})",
        "Tessaro{}"}},
      {"an empty link set counts as there",
       {{"_Hyperlinks", {}}, {"Tessaro", {{"a", 8, Text("http://two.com")}}}},
       {"_Hyperlinks{}", R"(Tessaro{a 8="http://two.com"})"}},
      {"no sets", {}, {"_Hyperlinks{}"}},
      {"other sets stay as they are",
       {{"_TSQTarget", {{"t", 8, Text("t!Sheet")}}}, {"Hyperlinks", {{"1", 8, Text("plan.tsq")}}}},
       {R"(_TSQTarget{t 8="t!Sheet"})", R"(_Hyperlinks{plan.tsq<DEFAULT> 8="plan.tsq"})"}},
      {"values that are not texts: named by their text, stored as they were",
       {{"Hyperlinks", {{"1", 3, std::int32_t{42}}, {"2", 11, true}}}},
       {"_Hyperlinks{42<DEFAULT> 3=(number)42; true 11=(bool)True}"}},
      {"old names mean nothing: the first link is the default",
       {{"Hyperlinks",
         {{"z", 8, Text("http://a.com")}, {"main<DEFAULT>", 8, Text("http://b.com")}}}},
       {R"(_Hyperlinks{a.com<DEFAULT> 8="http://a.com"; b.com 8="http://b.com"})"}},
      {"a name given already is numbered, the first keeps the marker",
       {{"Hyperlinks", {{"1", 8, Text("http://a.com/1")}, {"2", 8, Text("http://www.a.com/2")}}}},
       {R"(_Hyperlinks{a.com<DEFAULT> 8="http://a.com/1"; a.com(2) 8="http://www.a.com/2"})"}},
      {"several pages of one site and two files of one name: every link converted",
       {{"Hyperlinks",
         {{"1", 8, Text("http://one.com")},
          {"2", 8, Text("file://C:\\x\\a.doc")},
          {"3", 12, Text("file://D:\\y\\A.DOC")},
          {"4", 8, Text("http://one.com/two")},
          {"5", 8, Text("http://www.one.com/three")}}}},
       {R"(_Hyperlinks{one.com<DEFAULT> 8="http://one.com"; a.doc 8="file://C:\x\a.doc"; )"
        R"(a.doc(2) 12="file://D:\y\A.DOC"; one.com(2) 8="http://one.com/two"; )"
        R"(one.com(3) 8="http://www.one.com/three"})"}},
      {"a free name keeps its number; a taken one is numbered from its base",
       {{"Hyperlinks",
         {{"1", 8, Text("file://x\\plan(2)")},
          {"2", 8, Text("file://y\\plan(2)")},
          {"3", 8, Text("file://z\\plan(2)")}}}},
       {R"x(_Hyperlinks{plan(2)<DEFAULT> 8="file://x\plan(2)"; plan 8="file://y\plan(2)"; )x"
        R"x(plan(3) 8="file://z\plan(2)"})x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own session, because a fetch changes the drawing and the log keeps its
    // reports.
    SessionFixture f;
    f.Open(DrawingWith({c.before}), "x.tsq");
    auto object = f.host.FindObject("o1");

    auto links = store::GetHyperlinksAttrSet(f.library, object);
    ASSERT_TRUE(links);
    // Identity is checked here, not equal content: the caller must get the very set that the
    // object carries.
    EXPECT_TRUE(host::SameObject(links, object->AttributeSets("_Hyperlinks")));
    EXPECT_EQ(SetsOf(f, "o1"), c.after);

    // The next fetch finds the same set and changes nothing.
    EXPECT_TRUE(host::SameObject(store::GetHyperlinksAttrSet(f.library, object), links));
    EXPECT_EQ(SetsOf(f, "o1"), c.after);
    EXPECT_EQ(ReportLabels(f), std::vector<std::string>{});
  }
}

// A null object is an ordinary input: the result is empty and nothing goes to the log, unlike a
// host failure, which is reported.
TEST(LinkSet, NoObjectHasNoSet) {
  SessionFixture f;
  EXPECT_FALSE(store::GetHyperlinksAttrSet(f.library, nullptr));
  EXPECT_TRUE(f.log.reports.empty());
}

// The conversion is run once cleanly to count its host calls, then once per call with exactly that
// call failing. This reaches each point where the work can break off, without the test having to
// know the order of the calls.
TEST(LinkSet, AConversionFailingAtAnyHostCallKeepsTheOldSetWholeAndInView) {
  // The number among the texts makes sure that a value of another type also survives both the
  // failed attempt and the later conversion.
  const std::vector<Set> before = {{"Hyperlinks",
                                    {{"1", 8, Text("http://www.one.com/x")},
                                     {"2", 12, Text("file://C:\\b.pdf")},
                                     {"3", 3, std::int32_t{7}}}}};
  const std::vector<std::string> old_set = {
      R"(Hyperlinks{1 8="http://www.one.com/x"; 2 12="file://C:\b.pdf"; 3 3=(number)7})"};
  const std::vector<std::string> converted = {
      R"(_Hyperlinks{one.com<DEFAULT> 8="http://www.one.com/x"; b.pdf 12="file://C:\b.pdf"; )"
      R"(7 3=(number)7})"};

  std::uint64_t calls = 0;
  {
    SessionFixture f;
    f.Open(DrawingWith({before}), "x.tsq");
    auto object = f.host.FindObject("o1");
    // Opening the drawing and finding the object may call the host too; resetting here leaves only
    // the calls of the fetch in the count.
    f.host.Calls().ResetCounts();
    store::GetHyperlinksAttrSet(f.library, object);
    calls = f.host.Calls().TotalCalls();
    // A clean run that did not convert would give a count for the wrong path, and the loop below
    // would prove nothing, so the test ends here in that case.
    ASSERT_EQ(SetsOf(f, "o1"), converted);
  }
  for (std::uint64_t n = 1; n <= calls; ++n) {
    SessionFixture f;
    f.Open(DrawingWith({before}), "x.tsq");
    auto object = f.host.FindObject("o1");
    // Armed at the same point where the counting run reset its counts, so n from 1 to calls covers
    // the fetch and nothing before it.
    f.host.Calls().FailNthCall(n, kInjected, "injected failure");
    auto result = store::GetHyperlinksAttrSet(f.library, object);
    // Placed after the fetch because the name of the failed member is known only once the fault
    // has struck.
    SCOPED_TRACE("failing call " + std::to_string(n) + ", " + f.host.Calls().LastFailedMember());
    // The checks and the second fetch below use the same host and must run without faults.
    f.host.Calls().ClearFaults();

    // Exactly one report is required, and a mismatch ends the test, so reading reports[0] on the
    // next line is within range.
    ASSERT_EQ(ReportLabels(f), std::vector<std::string>{"MHyperlinks:GetHyperlinksAttrSet()"});
    EXPECT_EQ(f.log.reports[0].number, kInjected);
    // No part-filled link set hides the old links: the object carries the
    // old set alone, and the next fetch converts it whole.
    EXPECT_FALSE(result);
    EXPECT_EQ(SetsOf(f, "o1"), old_set);
    store::GetHyperlinksAttrSet(f.library, object);
    EXPECT_EQ(SetsOf(f, "o1"), converted);
    // Still the one report of the injected failure: the second fetch has added none.
    EXPECT_EQ(f.log.reports.size(), 1u);
  }
}

// The result tells whether the set has links, not whether one of them is marked. With no links it
// is false, the target is cleared and the name is left alone. With links but no marker it is true
// and both out parameters keep the caller's values.
TEST(LinkSet, TheDefaultLinkIsTheFirstMarkedOne) {
  struct Case {
    const char* what;
    std::vector<Set> sets;
    bool result;
    std::string target;
    std::string name;
  };
  // Recognisable starting values tell an out parameter that was left alone from one that was
  // cleared.
  const std::string caller_target = "caller's target";
  const std::string caller_name = "caller's name";
  // The name ends where the marker begins, so x<DEFAULT>tail gives x and a bare marker gives an
  // empty name. The marker is matched with its case: p<default> does not count as marked.
  const Case cases[] = {
      {"no sets", {}, false, "", caller_name},
      {"empty set", {{"_Hyperlinks", {}}}, false, "", caller_name},
      {"marked second",
       {{"_Hyperlinks", {{"a", 8, Text("ta")}, {"b<DEFAULT>", 8, Text("tb")}}}},
       true,
       "tb",
       "b"},
      {"none marked",
       {{"_Hyperlinks", {{"a", 8, Text("ta")}, {"b", 8, Text("tb")}}}},
       true,
       caller_target,
       caller_name},
      {"two marked",
       {{"_Hyperlinks", {{"a<DEFAULT>", 8, Text("ta")}, {"b<DEFAULT>", 8, Text("tb")}}}},
       true,
       "ta",
       "a"},
      {"marker inside the name",
       {{"_Hyperlinks", {{"x<DEFAULT>tail", 8, Text("tx")}}}},
       true,
       "tx",
       "x"},
      {"marker in other case is no marker",
       {{"_Hyperlinks", {{"p<default>", 8, Text("tp")}}}},
       true,
       caller_target,
       caller_name},
      {"marker alone: empty name", {{"_Hyperlinks", {{"<DEFAULT>", 8, Text("t")}}}}, true, "t", ""},
      {"value as text", {{"_Hyperlinks", {{"n<DEFAULT>", 3, std::int32_t{42}}}}}, true, "42", "n"},
      {"old layout, converted on the way",
       {{"Hyperlinks", {{"1", 8, Text("http://www.Site.com/a")}}}},
       true,
       "http://www.Site.com/a",
       "site.com"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionFixture f;
    f.Open(DrawingWith({c.sets}), "x.tsq");
    std::string target = caller_target, name = caller_name;
    bool result = store::GetDefaultHyperlink(f.library, f.host.FindObject("o1"), target, name);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(target, c.target);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(ReportLabels(f), std::vector<std::string>{});
  }
}

// The name asked for is compared, case included, with the part of the stored name before the
// marker. An empty text is the answer when nothing matches, and no report is written for it.
TEST(LinkSet, LinksAreFoundByExactLinkNameFirstInOrder) {
  const std::vector<Set> sets = {{"_Hyperlinks",
                                  {{"plan<DEFAULT>", 8, Text("t-plan-default")},
                                   {"plan", 8, Text("t-plan")},
                                   {"a<DEFAULT>b", 8, Text("t-ab")},
                                   {"other", 8, Text("t-other")},
                                   {"n", 3, std::int32_t{5}}}}};
  struct Case {
    const char* name;
    std::string target;
  };
  const Case cases[] = {
      {"plan", "t-plan-default"},  // two links named "plan": the first
      {"Plan", ""},
      {"plan<DEFAULT>", ""},  // a stored name is no link name
      {"a", "t-ab"},
      {"a<DEFAULT>b", ""},
      {"other", "t-other"},
      {"othe", ""},
      {"n", "5"},
      {"", ""},
  };
  // One session serves all lookups, since o1 already has a link set and searching it changes
  // nothing.
  SessionFixture f;
  f.Open(DrawingWith({sets, {}}), "x.tsq");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store::GetHyperlinkByName(f.library, f.host.FindObject("o1"), c.name), c.target);
  }
  // An object without links: nothing found, and an empty set left on it.
  EXPECT_EQ(store::GetHyperlinkByName(f.library, f.host.FindObject("o2"), "plan"), "");
  EXPECT_EQ(SetsOf(f, "o2"), std::vector<std::string>{"_Hyperlinks{}"});
  EXPECT_EQ(ReportLabels(f), std::vector<std::string>{});
}

TEST(LinkSet, SetsOfMoreThan32767LinksAreReadAndEdited) {
  // Above 32767, the largest signed 16-bit value, so that a count or index kept in such a type
  // would not reach the end.
  const int kLinks = 40000;
  SessionFixture f;
  auto document = f.Open(DrawingWith({{{"_Hyperlinks", {}}}}), "big.tsq");
  // Filled in the drawing itself: a file this size takes long to write and read.
  auto& links =
      *f.host.DrawingOf(document).sheets[0]->objects[0]->attribute_sets.Find("_Hyperlinks");
  // Only the last link, number 40000, carries the marker, so the search for the default has to
  // pass the 39999 links before it.
  for (int i = 1; i <= kLinks; ++i) {
    substitute::model::AddAttribute(links,
                                    "link" + std::to_string(i) + (i == kLinks ? "<DEFAULT>" : ""),
                                    8, "http://example.com/" + std::to_string(i));
  }
  auto object = f.host.FindObject("o1");

  std::string target, name;
  EXPECT_TRUE(store::GetDefaultHyperlink(f.library, object, target, name));
  EXPECT_EQ(target, "http://example.com/40000");
  EXPECT_EQ(name, "link40000");
  EXPECT_EQ(store::GetHyperlinkByName(f.library, object, "link39999"), "http://example.com/39999");

  // An edit beyond the 32767th link, made the default, finds its link and
  // the old default.
  store::EditHyperlink(f.library, object, "renamed", "link39999", "http://example.com/new", true,
                       "", "http://example.com/39999");
  EXPECT_TRUE(store::GetDefaultHyperlink(f.library, object, target, name));
  EXPECT_EQ(target, "http://example.com/new");
  EXPECT_EQ(name, "renamed");
  EXPECT_EQ(store::GetHyperlinkByName(f.library, object, "link40000"), "http://example.com/40000");
  EXPECT_EQ(store::GetHyperlinkByName(f.library, object, "link39999"), "");
  // The edit replaces a link and does not add one: 40000 before and after.
  EXPECT_EQ(links.attributes.size(), static_cast<std::size_t>(kLinks));
  EXPECT_EQ(ReportLabels(f), std::vector<std::string>{});
}

// Each operation turns its outcome into one text, so a case can state what the caller is left with
// after a failure. None of them throws: the failure shows only in that text and in the log.
TEST(LinkSet, FailuresAreReportedUnderTheProcedureThatMetThem) {
  using Operation =
      std::function<std::string(SessionFixture&, const std::shared_ptr<host::GraphicObject>&)>;
  const Operation fetch = [](SessionFixture& f, const auto& object) -> std::string {
    return store::GetHyperlinksAttrSet(f.library, object) ? "a set" : "none";
  };
  const Operation default_link = [](SessionFixture& f, const auto& object) {
    // These placeholders stay visible in the text wherever the function did not write the
    // parameter.
    std::string target = "t?", name = "n?";
    bool result = store::GetDefaultHyperlink(f.library, object, target, name);
    return std::string(result ? "True " : "False ") + target + " " + name;
  };
  // The brackets keep an empty result visible. The link asked for is the second one, unmarked.
  const Operation by_name = [](SessionFixture& f, const auto& object) {
    return "[" + store::GetHyperlinkByName(f.library, object, "notes") + "]";
  };
  struct Case {
    const char* member;
    Operation operation;
    std::string result;
    // Labels and numbers run in parallel, oldest report first; two entries mean that the failure
    // inside the fetch led to a second one in its caller.
    std::vector<std::string> labels;
    std::vector<std::int32_t> numbers;
  };
  // The default_link results show how far the function got. A failing count leaves False and both
  // placeholders. Once the count is known the result is True, even if fetching the attribute
  // fails. A failing value still leaves the name site, because the name is set before the target.
  const Case cases[] = {
      {"GraphicObject.IsAttributeSetPresent",
       fetch,
       "none",
       {"MHyperlinks:GetHyperlinksAttrSet()"},
       {kInjected}},
      {"GraphicObject.AttributeSets",
       fetch,
       "none",
       {"MHyperlinks:GetHyperlinksAttrSet()"},
       {kInjected}},
      // The set's failure is reported where it happened; reading the count
      // of no set then fails in the caller.
      {"GraphicObject.IsAttributeSetPresent",
       default_link,
       "False t? n?",
       {"MHyperlinks:GetHyperlinksAttrSet()", "MHyperlinks:GetDefaultHyperlink()"},
       {kInjected, host::kErrObjectNotSet}},
      {"AttributeSet.Count",
       default_link,
       "False t? n?",
       {"MHyperlinks:GetDefaultHyperlink()"},
       {kInjected}},
      {"AttributeSet.Attributes",
       default_link,
       "True t? n?",
       {"MHyperlinks:GetDefaultHyperlink()"},
       {kInjected}},
      {"Attribute.Value",
       default_link,
       "True t? site",
       {"MHyperlinks:GetDefaultHyperlink()"},
       {kInjected}},
      {"AttributeSet.Count", by_name, "[]", {"MHyperlinks:GetHyperlinkByName()"}, {kInjected}},
      {"Attribute.Name", by_name, "[]", {"MHyperlinks:GetHyperlinkByName()"}, {kInjected}},
      {"Attribute.Value", by_name, "[]", {"MHyperlinks:GetHyperlinkByName()"}, {kInjected}},
  };
  for (const Case& c : cases) {
    // The same member appears under several operations, so the last label is added to tell the
    // cases apart. The inner parentheses make a std::string first; two plain character pointers
    // cannot be added.
    SCOPED_TRACE(c.member + (" -> " + c.labels.back()));
    SessionFixture f;
    f.Open(DrawingWith({{{"_Hyperlinks",
                          {{"site<DEFAULT>", 8, Text("http://www.example.com/site")},
                           {"notes", 8, Text("file:///tmp/notes.txt")}}}}}),
           "x.tsq");
    auto object = f.host.FindObject("o1");
    f.host.Calls().FailMember(c.member, kInjected, "injected failure");
    EXPECT_EQ(c.operation(f, object), c.result);
    EXPECT_EQ(ReportLabels(f), c.labels);
    std::vector<std::int32_t> numbers;
    for (const auto& report : f.log.reports) numbers.push_back(report.number);
    EXPECT_EQ(numbers, c.numbers);
  }
}

}  // namespace
