// SPDX-License-Identifier: Apache-2.0
// Adding, editing and removing links: the default marker moves with the
// make-default flag and passes on when the default goes, an empty link set
// is dropped, and drawing links keep their sheets in "_TSQTarget".
#include "store/link_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "highlight/highlight.h"
#include "host/error.h"
#include "link_test_support.h"
#include "store/link_names.h"
#include "store/link_set.h"

namespace {

using store_testing::DrawingWith;
using store_testing::ReportLabels;
using store_testing::SessionFixture;
using store_testing::Set;
using store_testing::SetsOf;
using store_testing::Text;

// Runs the routines that add, edit and remove links on a substitute host and compares the
// attribute sets an object then carries, written as text, with what is expected. Every call is
// described by an Op and carried out by Perform, so the table tests, the failure tests and the
// random test drive the same code. Links lie in "_Hyperlinks", with the default marked in its
// stored name; sheets lie in "_TSQTarget" under the link's target. The failure tests repeat an
// operation once per host call, failing another call each time, and the random test keeps a plain
// model beside the drawing.
constexpr std::int32_t kInjected = 31337;
const std::string kAddLabel = "MHyperlinks:AddHyperlink()";
const std::string kEditLabel = "MHyperlinks:EditHyperlink()";
const std::string kRemoveLabel = "MHyperlinks:RemoveHyperlink()";
// Appears ahead of a routine's own label when fetching the link set was what failed.
const std::string kFetchLabel = "MHyperlinks:GetHyperlinksAttrSet()";

// Drawing links of the tests and the sheet entries they get.
const std::string kPlan = R"(file://C:\d\plan.tsq)";
const std::string kOther = R"(file://C:\d\other.tsq)";
const std::string kNew = R"(file://C:\e\new.tsq)";

std::string Entry(const std::string& target, const std::string& sheet) {
  return target + "!" + sheet;
}

// One call of a link writer with its arguments; `current_target` is the
// edited link's target before the edit.
struct Op {
  enum Kind { kAdd, kEdit, kRemove } kind = kAdd;
  std::string target;
  // For an edit this is the new name. For a removal it may be the link name or the stored name
  // with the marker.
  std::string name;
  std::string old_name;
  bool make_default = false;
  // Empty means that the operation leaves the sheet entries of adds and edits alone.
  std::string sheet;
  std::string current_target;
};

// The fields are filled by position, so a change in the order of Op's members must be carried over
// to these three helpers. Several neighbours are strings, and a mix-up would still compile.
Op Add(std::string target, std::string name, bool make_default, std::string sheet = "") {
  return {Op::kAdd, std::move(target), std::move(name), "", make_default, std::move(sheet), ""};
}

// Takes its arguments in the order of EditHyperlink, new name before old name before target,
// whereas Op begins with the target.
Op Edit(std::string new_name, std::string old_name, std::string target, bool make_default,
        std::string sheet = "", std::string current_target = "") {
  return {Op::kEdit,    std::move(target), std::move(new_name),      std::move(old_name),
          make_default, std::move(sheet),  std::move(current_target)};
}

Op Remove(std::string name) { return {Op::kRemove, "", std::move(name), "", false, "", ""}; }

// Returns a reference to one of the namespace's constants, so it stays valid after the Op is gone.
const std::string& LabelOf(const Op& op) {
  return op.kind == Op::kAdd ? kAddLabel : op.kind == Op::kEdit ? kEditLabel : kRemoveLabel;
}

// Gives nothing back: the tests read the outcome from the drawing, the report log and the list of
// added names.
void Perform(SessionFixture& f, const std::shared_ptr<host::GraphicObject>& object, const Op& op) {
  switch (op.kind) {
    case Op::kAdd:
      store::AddHyperlink(f.library, object, op.target, op.name, op.make_default, op.sheet);
      break;
    case Op::kEdit:
      store::EditHyperlink(f.library, object, op.name, op.old_name, op.target, op.make_default,
                           op.sheet, op.current_target);
      break;
    case Op::kRemove:
      store::RemoveHyperlink(f.library, object, op.name);
      break;
  }
}

// The reports so far as "label number".
std::vector<std::string> Reports(const SessionFixture& f) {
  // Covers the whole life of the fixture, so a test that runs several operations must compare with
  // the count it had before.
  std::vector<std::string> reports;
  for (const auto& report : f.log.reports) {
    reports.push_back(report.label + " " + std::to_string(report.number));
  }
  return reports;
}

// Used for failure messages, where a list of sets is easier to read one per line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const auto& line : lines) joined += line + "\n";
  return joined;
}

// ---------------------------------------------------------------------------
// The behaviour of each routine, one case per situation.

TEST(LinkEdits, EachOperationLeavesTheSetsItShould) {
  struct Case {
    const char* what;
    // The sets of the single object o1, in their stored order.
    std::vector<Set> before;
    Op op;
    // Compared as a whole list, so the order of the sets and of the links inside them counts too.
    std::vector<std::string> after;
    std::vector<std::string> reports = {};
    // No value means that no list was ever made, which differs from an empty list. Edits and
    // removals leave it so, and the default spares their rows the column.
    std::optional<std::vector<std::string>> added = std::nullopt;
  };
  // An attribute is given as name, type and value, and is written in the expected texts as name
  // type=value.
  const std::vector<Set> a_x = {
      {"_Hyperlinks", {{"a<DEFAULT>", 8, Text("A")}, {"x", 8, Text("X")}}}};
  const std::vector<Set> a_x_y = {
      {"_Hyperlinks", {{"a<DEFAULT>", 8, Text("A")}, {"x", 8, Text("X")}, {"y", 8, Text("Y")}}}};
  const std::vector<Set> a_b_c = {
      {"_Hyperlinks", {{"a<DEFAULT>", 8, Text("A")}, {"b", 8, Text("B")}, {"c", 8, Text("C")}}}};
  // Two links of one link name, as sets written elsewhere may hold them.
  const std::vector<Set> a1_a2 = {
      {"_Hyperlinks", {{"a<DEFAULT>", 8, Text("A1")}, {"a", 8, Text("A2")}}}};
  const std::vector<Set> a1_a2_b = {
      {"_Hyperlinks", {{"a<DEFAULT>", 8, Text("A1")}, {"a", 8, Text("A2")}, {"b", 8, Text("B")}}}};
  const std::vector<Set> plan_sheet1 = {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}}},
                                        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "Sheet1")}}}};
  // The text of the one entry with its closing brace. A row that expects a second entry behind it
  // cuts that brace off and goes on from there.
  const std::string plan_entry1 = "_TSQTarget{" + kPlan + " 8=\"" + Entry(kPlan, "Sheet1") + "\"}";
  const std::string plan_link = "_Hyperlinks{plan<DEFAULT> 8=\"" + kPlan + "\"}";

  // A link whose stored name changes, through a new name or through the marker, is taken out and
  // written again at the end; a new value alone stays in its place. From a (default), x, y, making
  // x the default as x2 takes out x, takes out a and puts it back unmarked, then appends x2, which
  // leaves y, a, x2.
  const Case cases[] = {
      // Adding.
      {"the first link is the default whatever the flag says",
       {},
       Add("B", "b", false),
       {R"(_Hyperlinks{b<DEFAULT> 8="B"})"},
       {},
       std::vector<std::string>{"b"}},
      {"make-default demotes the marked link, which moves to the end",
       a_x,
       Add("B", "b", true),
       {R"(_Hyperlinks{x 8="X"; a 8="A"; b<DEFAULT> 8="B"})"},
       {},
       std::vector<std::string>{"b"}},
      {"make-default on a set without a marked link marks only the new link",
       {{"_Hyperlinks", {{"x", 8, Text("X")}, {"y", 8, Text("Y")}}}},
       Add("B", "b", true),
       {R"(_Hyperlinks{x 8="X"; y 8="Y"; b<DEFAULT> 8="B"})"},
       {},
       std::vector<std::string>{"b"}},
      {"without make-default the link is appended unmarked",
       a_x,
       Add("B", "b", false),
       {R"(_Hyperlinks{a<DEFAULT> 8="A"; x 8="X"; b 8="B"})"},
       {},
       std::vector<std::string>{"b"}},
      {"an empty target changes nothing, not even by fetching the set",
       {},
       Add("", "b", true, "Sheet2"),
       {},
       {},
       std::nullopt},
      {"a drawing link with a sheet gets its sheet entry",
       {},
       Add(kPlan, "plan", false, "Sheet2"),
       {plan_link, "_TSQTarget{" + kPlan + " 8=\"" + Entry(kPlan, "Sheet2") + "\"}"},
       {},
       std::vector<std::string>{"plan"}},
      {"a sheet entry joins the entries of other targets",
       {{"_Hyperlinks", {{"o<DEFAULT>", 8, kOther}}},
        {"_TSQTarget", {{kOther, 8, Entry(kOther, "S9")}}}},
       Add(kPlan, "plan", false, "Sheet2"),
       {"_Hyperlinks{o<DEFAULT> 8=\"" + kOther + "\"; plan 8=\"" + kPlan + "\"}",
        "_TSQTarget{" + kOther + " 8=\"" + Entry(kOther, "S9") + "\"; " + kPlan + " 8=\"" +
            Entry(kPlan, "Sheet2") + "\"}"},
       {},
       std::vector<std::string>{"plan"}},
      {"an older layout is converted before the link is added",
       {{"Hyperlinks", {{"1", 8, Text("http://www.one.com/x")}}}},
       Add("B", "b", true),
       {R"(_Hyperlinks{one.com 8="http://www.one.com/x"; b<DEFAULT> 8="B"})"},
       {},
       std::vector<std::string>{"b"}},
      {"a second link to a target with an entry: the shared entry takes the new sheet",
       plan_sheet1,
       Add(kPlan, "plan(2)", false, "Sheet2"),
       {"_Hyperlinks{plan<DEFAULT> 8=\"" + kPlan + "\"; plan(2) 8=\"" + kPlan + "\"}",
        "_TSQTarget{" + kPlan + " 8=\"" + Entry(kPlan, "Sheet2") + "\"}"},
       {},
       std::vector<std::string>{"plan(2)"}},

      // Editing.
      {"an object without links gets the edited link as its default",
       {},
       Edit("n", "o", "N", false),
       {R"(_Hyperlinks{n<DEFAULT> 8="N"})"}},
      {"the default renamed without make-default keeps the marker and moves to the end",
       a_x,
       Edit("a2", "a", "A2", false),
       {R"(_Hyperlinks{x 8="X"; a2<DEFAULT> 8="A2"})"}},
      {"unchecking make-default on the default does not take the default away",
       a_x,
       Edit("a", "a", "A2", false),
       {R"(_Hyperlinks{a<DEFAULT> 8="A2"; x 8="X"})"}},
      {"a link made the default: the old default keeps its target and loses the marker",
       a_x_y,
       Edit("x2", "x", "X2", true),
       {R"(_Hyperlinks{y 8="Y"; a 8="A"; x2<DEFAULT> 8="X2"})"}},
      {"a link made the default under its own name moves to the end too",
       a_x_y,
       Edit("x", "x", "X2", true),
       {R"(_Hyperlinks{y 8="Y"; a 8="A"; x<DEFAULT> 8="X2"})"}},
      {"the default with make-default and its own name: only the value changes",
       a_x,
       Edit("a", "a", "A2", true),
       {R"(_Hyperlinks{a<DEFAULT> 8="A2"; x 8="X"})"}},
      {"the default with make-default and a new name moves to the end",
       a_x,
       Edit("b", "a", "A2", true),
       {R"(_Hyperlinks{x 8="X"; b<DEFAULT> 8="A2"})"}},
      {"make-default on a set without a marked link marks the edited link",
       {{"_Hyperlinks", {{"x", 8, Text("X")}, {"y", 8, Text("Y")}}}},
       Edit("x", "x", "X2", true),
       {R"(_Hyperlinks{y 8="Y"; x<DEFAULT> 8="X2"})"}},
      {"a new target under the same name keeps the link's place",
       a_x_y,
       Edit("x", "x", "X2", false),
       {R"(_Hyperlinks{a<DEFAULT> 8="A"; x 8="X2"; y 8="Y"})"}},
      {"a new name moves the link to the end, unmarked",
       a_x_y,
       Edit("x2", "x", "X2", false),
       {R"(_Hyperlinks{a<DEFAULT> 8="A"; y 8="Y"; x2 8="X2"})"}},
      {"an old name no link has, unchanged: nothing written, nothing reported",
       a_x,
       Edit("zz", "zz", "Z", false),
       {R"(_Hyperlinks{a<DEFAULT> 8="A"; x 8="X"})"}},
      {"an old name no link has, renamed: removing it fails and is reported",
       a_x,
       Edit("zz2", "zz", "Z", false),
       {R"(_Hyperlinks{a<DEFAULT> 8="A"; x 8="X"})"},
       {kEditLabel + " 5"}},
      {"an empty target changes nothing",
       a_x,
       Edit("a", "a", "", true, "Sheet2", "A"),
       {R"(_Hyperlinks{a<DEFAULT> 8="A"; x 8="X"})"}},
      {"a new sheet for the same target rewrites the entry's value in its place",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}, {"o", 8, kOther}}},
        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "Sheet1")}, {kOther, 8, Entry(kOther, "S9")}}}},
       Edit("plan", "plan", kPlan, false, "Sheet2", kPlan),
       {"_Hyperlinks{plan<DEFAULT> 8=\"" + kPlan + "\"; o 8=\"" + kOther + "\"}",
        "_TSQTarget{" + kPlan + " 8=\"" + Entry(kPlan, "Sheet2") + "\"; " + kOther + " 8=\"" +
            Entry(kOther, "S9") + "\"}"}},
      {"two links of one name: the second edited in its place by its stored name",
       a1_a2,
       Edit("a", "a", "A3", false),
       {R"(_Hyperlinks{a<DEFAULT> 8="A1"; a 8="A3"})"}},
      {"two links of one name: the second renamed and made the default",
       a1_a2,
       Edit("c", "a", "A3", true),
       {R"(_Hyperlinks{a 8="A1"; c<DEFAULT> 8="A3"})"}},
      {"another drawing with a sheet replaces the old target's entry",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}, {"o", 8, kOther}}},
        {"_TSQTarget", {{kOther, 8, Entry(kOther, "S9")}, {kPlan, 8, Entry(kPlan, "Sheet1")}}}},
       Edit("plan", "plan", kNew, false, "Sheet3", kPlan),
       {"_Hyperlinks{plan<DEFAULT> 8=\"" + kNew + "\"; o 8=\"" + kOther + "\"}",
        "_TSQTarget{" + kOther + " 8=\"" + Entry(kOther, "S9") + "\"; " + kNew + " 8=\"" +
            Entry(kNew, "Sheet3") + "\"}"}},
      {"another drawing with a sheet keeps the old entry while another link shares it",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}, {"copy", 8, kPlan}}},
        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "Sheet1")}}}},
       Edit("copy", "copy", kNew, false, "Sheet3", kPlan),
       {"_Hyperlinks{plan<DEFAULT> 8=\"" + kPlan + "\"; copy 8=\"" + kNew + "\"}",
        plan_entry1.substr(0, plan_entry1.size() - 1) + "; " + kNew + " 8=\"" +
            Entry(kNew, "Sheet3") + "\"}"}},
      {"into a drawing another link has an entry for: the shared entry takes the sheet",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}, {"o", 8, kOther}}},
        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "Sheet1")}, {kOther, 8, Entry(kOther, "S9")}}}},
       Edit("o", "o", kPlan, false, "Sheet2", kOther),
       {"_Hyperlinks{plan<DEFAULT> 8=\"" + kPlan + "\"; o 8=\"" + kPlan + "\"}",
        "_TSQTarget{" + kPlan + " 8=\"" + Entry(kPlan, "Sheet2") + "\"}"}},
      {"another drawing with a sheet, where the old target had no entry set",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}}}},
       Edit("plan", "plan", kNew, false, "Sheet3", kPlan),
       {"_Hyperlinks{plan<DEFAULT> 8=\"" + kNew + "\"}",
        "_TSQTarget{" + kNew + " 8=\"" + Entry(kNew, "Sheet3") + "\"}"}},
      {"without a sheet no entry is touched: a drawing link made a web link keeps its entry",
       plan_sheet1,
       Edit("plan", "plan", "http://w.com", false, "", kPlan),
       {R"(_Hyperlinks{plan<DEFAULT> 8="http://w.com"})", plan_entry1}},
      // A drawing link first stored without a sheet: the same target with a
      // sheet writes the missing entry.
      {"a sheet for the same target without an entry adds the entry",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}, {"o", 8, kOther}}},
        {"_TSQTarget", {{kOther, 8, Entry(kOther, "S9")}}}},
       Edit("plan", "plan", kPlan, false, "Sheet2", kPlan),
       {"_Hyperlinks{plan<DEFAULT> 8=\"" + kPlan + "\"; o 8=\"" + kOther + "\"}",
        "_TSQTarget{" + kOther + " 8=\"" + Entry(kOther, "S9") + "\"; " + kPlan + " 8=\"" +
            Entry(kPlan, "Sheet2") + "\"}"}},
      {"a sheet for the same target without an entry set makes the set and the entry",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}}}},
       Edit("plan", "plan", kPlan, false, "Sheet2", kPlan),
       {plan_link, "_TSQTarget{" + kPlan + " 8=\"" + Entry(kPlan, "Sheet2") + "\"}"}},

      // Removing.
      {"removing the default passes the marker to the first link, which moves to the end",
       a_b_c,
       Remove("a"),
       {R"(_Hyperlinks{c 8="C"; b<DEFAULT> 8="B"})"}},
      {"removing another link keeps the order and the default",
       a_b_c,
       Remove("b"),
       {R"(_Hyperlinks{a<DEFAULT> 8="A"; c 8="C"})"}},
      {"removing the only link drops the link set; other sets stay",
       {{"Notes", {{"n", 8, Text("a note")}}}, {"_Hyperlinks", {{"a<DEFAULT>", 8, Text("A")}}}},
       Remove("a"),
       {R"(Notes{n 8="a note"})"}},
      {"two links of one name: the second by its stored name, as its row names it",
       a1_a2_b,
       Remove("a"),
       {R"(_Hyperlinks{a<DEFAULT> 8="A1"; b 8="B"})"}},
      {"two links of one name: the first by its stored name",
       a1_a2_b,
       Remove("a<DEFAULT>"),
       {R"(_Hyperlinks{b 8="B"; a<DEFAULT> 8="A2"})"}},
      {"the only link by its stored name, as the popup menu removes it",
       {{"_Hyperlinks", {{"a<DEFAULT>", 8, Text("A")}}}},
       Remove("a<DEFAULT>"),
       {}},
      {"the default by its stored name still passes the marker on",
       a_b_c,
       Remove("a<DEFAULT>"),
       {R"(_Hyperlinks{c 8="C"; b<DEFAULT> 8="B"})"}},
      {"a drawing link's entry goes, and the entry set with its last entry",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}, {"w", 8, Text("W")}}},
        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "Sheet1")}}}},
       Remove("plan"),
       {R"(_Hyperlinks{w<DEFAULT> 8="W"})"}},
      {"entries of other targets stay",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}, {"o", 8, kOther}}},
        {"_TSQTarget", {{kOther, 8, Entry(kOther, "S9")}, {kPlan, 8, Entry(kPlan, "Sheet1")}}}},
       Remove("plan"),
       {"_Hyperlinks{o<DEFAULT> 8=\"" + kOther + "\"}",
        "_TSQTarget{" + kOther + " 8=\"" + Entry(kOther, "S9") + "\"}"}},
      {"an entry shared with a remaining link of the same target stays",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}, {"copy", 8, kPlan}, {"w", 8, Text("W")}}},
        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "Sheet1")}}}},
       Remove("copy"),
       {"_Hyperlinks{plan<DEFAULT> 8=\"" + kPlan + "\"; w 8=\"W\"}", plan_entry1}},
      {"an entry shared with the link that becomes the default stays",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}, {"copy", 8, kPlan}}},
        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "Sheet1")}}}},
       Remove("plan"),
       {"_Hyperlinks{copy<DEFAULT> 8=\"" + kPlan + "\"}", plan_entry1}},
      {"removing a web link leaves the entries alone",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}, {"w", 8, Text("W")}}},
        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "Sheet1")}}}},
       Remove("w"),
       {plan_link, plan_entry1}},
      {"an empty entry set goes with any removal",
       {{"_Hyperlinks", {{"a<DEFAULT>", 8, Text("A")}, {"b", 8, Text("B")}}}, {"_TSQTarget", {}}},
       Remove("b"),
       {R"(_Hyperlinks{a<DEFAULT> 8="A"})"}},
      {"a name no link has is reported and changes nothing",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}, {"w", 8, Text("W")}}},
        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "Sheet1")}}}},
       Remove("Plan"),
       {"_Hyperlinks{plan<DEFAULT> 8=\"" + kPlan + "\"; w 8=\"W\"}", plan_entry1},
       {kRemoveLabel + " 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionFixture f;
    // One list of sets makes one object, which the host knows as o1.
    f.Open(DrawingWith({c.before}), "x.tsq");
    // The routines report their failures instead of throwing, also for a name that no link has.
    EXPECT_NO_THROW(Perform(f, f.host.FindObject("o1"), c.op));
    EXPECT_EQ(SetsOf(f, "o1"), c.after);
    // Rows without expected reports demand an empty log, so a result that is right but came with a
    // report still fails.
    EXPECT_EQ(Reports(f), c.reports);
    EXPECT_EQ(f.State().AddedLinkNames, c.added);
    EXPECT_TRUE(f.log.escaped.empty());
  }
}

TEST(LinkEdits, AddedNamesAreAppendedInOrderToTheCollection) {
  SessionFixture f;
  // One object that carries no sets at all.
  f.Open(DrawingWith({{}}), "x.tsq");
  auto object = f.host.FindObject("o1");
  // A name already in the list must survive: adding appends to the collection and does not start a
  // new one.
  f.State().AddedLinkNames = std::vector<std::string>{"earlier"};
  store::AddHyperlink(f.library, object, "A", "a", false, "");
  // An add with an empty target stores no link, so its name must not be listed either.
  store::AddHyperlink(f.library, object, "", "empty", false, "");
  store::AddHyperlink(f.library, object, kPlan, "plan", true, "Sheet1");
  EXPECT_EQ(f.State().AddedLinkNames, (std::vector<std::string>{"earlier", "a", "plan"}));
  // Cancelling the editor removes the added links by these names.
  for (const auto& name : *f.State().AddedLinkNames) {
    // No link is called earlier, and removing it would put a report in the log that is checked
    // below.
    if (name != "earlier") store::RemoveHyperlink(f.library, object, name);
  }
  // The first link was marked on arrival and plan then took the marker over, yet both are found by
  // their plain names. With the last link the link set goes, and with plan's entry the entry set.
  EXPECT_EQ(SetsOf(f, "o1"), std::vector<std::string>{});
  EXPECT_EQ(Reports(f), std::vector<std::string>{});
}

TEST(LinkEdits, TwoLinksToOneDrawingShareTheirSheetUntilBothAreGone) {
  SessionFixture f;
  f.Open(DrawingWith({{}}), "x.tsq");
  auto object = f.host.FindObject("o1");
  const std::string entry = "_TSQTarget{" + kPlan + " 8=\"" + Entry(kPlan, "Sheet2") + "\"}";
  store::AddHyperlink(f.library, object, kPlan, "plan", false, "Sheet2");
  // Adding without a sheet leaves the shared entry at Sheet2 instead of clearing it.
  store::AddHyperlink(f.library, object, kPlan, "copy", false, "");
  store::AddHyperlink(f.library, object, "W", "w", false, "");

  // The links are plan (default), copy and w. Without plan the marker passes to copy, the first
  // one left, which moves behind w. The entry stays because copy still leads to the same target.
  store::RemoveHyperlink(f.library, object, "plan");
  EXPECT_EQ(SetsOf(f, "o1"),
            (std::vector<std::string>{"_Hyperlinks{w 8=\"W\"; copy<DEFAULT> 8=\"" + kPlan + "\"}",
                                      entry}));
  // Now no link leads to the drawing, so the entry goes, and the entry set with it.
  store::RemoveHyperlink(f.library, object, "copy");
  EXPECT_EQ(SetsOf(f, "o1"), std::vector<std::string>{R"(_Hyperlinks{w<DEFAULT> 8="W"})"});
  EXPECT_EQ(Reports(f), std::vector<std::string>{});
}

TEST(LinkEdits, RemovingWhileLinksAreShownRedoesTheMarks) {
  SessionFixture f;
  f.Open(DrawingWith({{{"_Hyperlinks", {{"a<DEFAULT>", 8, Text("A")}}}},
                      {{"_Hyperlinks", {{"b<DEFAULT>", 8, Text("B")}, {"c", 8, Text("C")}}}}}),
         "x.tsq");
  f.Start();
  // Reads the marks from the host, as object ids, so that the test sees what is really highlighted
  // and not what the state claims.
  auto marked = [&] {
    std::vector<std::string> ids;
    for (const auto& object : f.host.Highlighted()) ids.push_back(f.host.ObjectId(object));
    return ids;
  };
  highlight::ShowLinks(f.library);
  ASSERT_EQ(marked(), (std::vector<std::string>{"o1", "o2"}));

  // Clears the calls made while showing the links, so the count below belongs to the removal
  // alone.
  f.host.Calls().ResetCounts();
  // This was o1's only link, so o1 must lose its mark while o2 keeps its own.
  highlight::RemoveLinkKeepingMarks(f.library, f.host.FindObject("o1"), "a");
  EXPECT_EQ(marked(), std::vector<std::string>{"o2"});
  // One highlight call, for o2, which still has links.
  EXPECT_EQ(f.host.Calls().Calls("Highlighter.Highlight"), 1u);
  EXPECT_TRUE(f.State().LinksShown);

  // ShowLinks switches over: the same call that turned the marks on turns them off here.
  highlight::ShowLinks(f.library);  // marks off
  f.host.Calls().ResetCounts();
  // The object keeps link b. With the marks off, the removal must not touch the highlighter at
  // all.
  highlight::RemoveLinkKeepingMarks(f.library, f.host.FindObject("o2"), "c");
  EXPECT_EQ(f.host.Calls().Calls("Highlighter.Clear"), 0u);
  EXPECT_EQ(f.host.Calls().Calls("Highlighter.Highlight"), 0u);
  EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
}

// Large sets are read with one enumeration each, never item by item.
TEST(LinkEdits, EachSetIsEnumeratedOnceAndNeverByIndex) {
  struct Case {
    const char* what;
    Op op;
    // How often an operation may ask a set for its attributes: once per set it has to look
    // through.
    std::uint64_t enumerations;
  };
  // An add or an edit without a sheet reads the link set only. With a sheet the entry set is read
  // too, and a removal reads both, even for a web link, because it has to look for the target's
  // entry.
  const Case cases[] = {
      {"add as default", Add("N", "n", true), 1},
      {"edit in place", Edit("link150", "link150", "T", false), 1},
      {"edit made default", Edit("link150", "link150", "T", true), 1},
      {"edit with a new sheet for the same target", Edit("d", "d", kPlan, false, "S2", kPlan), 2},
      {"remove the default", Remove("link1"), 2},
      {"remove the last link", Remove("link300"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionFixture f;
    // Starts with both sets empty; the loop below fills them through the model, without going
    // through the link routines.
    auto document = f.Open(DrawingWith({{{"_Hyperlinks", {}}, {"_TSQTarget", {}}}}), "x.tsq");
    auto& object = *f.host.DrawingOf(document).sheets[0]->objects[0];
    auto& links = *object.attribute_sets.Find("_Hyperlinks");
    for (int i = 1; i <= 300; ++i) {
      substitute::model::AddAttribute(links,
                                      "link" + std::to_string(i) + (i == 1 ? "<DEFAULT>" : ""), 8,
                                      "http://example.com/" + std::to_string(i));
    }
    // The only drawing link, behind the 300 numbered ones. It gives the edit with a new sheet an
    // entry to rewrite.
    substitute::model::AddAttribute(links, "d", 8, kPlan);
    substitute::model::AddAttribute(*object.attribute_sets.Find("_TSQTarget"), kPlan, 8,
                                    Entry(kPlan, "S1"));
    // The counts must start after the set-up, or opening the drawing would add to them.
    f.host.Calls().ResetCounts();
    Perform(f, f.host.FindObject("o1"), c.op);
    EXPECT_EQ(Reports(f), std::vector<std::string>{});
    EXPECT_EQ(f.host.Calls().Calls("AttributeSet.Attributes"), c.enumerations);
    // Fetching item by item would cost one host call per link, 301 here, in addition to the
    // reading of the names.
    EXPECT_EQ(f.host.Calls().Calls("AttributeSet.Item"), 0u);
    EXPECT_LE(f.host.Calls().Calls("AttributeSet.Count"), 1u);
    // A name per link at most, plus the entries; values only where needed.
    EXPECT_LE(f.host.Calls().Calls("Attribute.Name"), 303u);
    // The bound does not grow with the set: reading the value of every link would take 301 calls.
    EXPECT_LE(f.host.Calls().Calls("Attribute.Value"), 2u);
  }
}

// ---------------------------------------------------------------------------
// Failures: each host call of an operation fails in turn. The failure is
// reported once under the routine's label (after the fetch's own report when
// the fetch failed) and nothing escapes. An add is taken back; after an edit
// or a removal the drawing holds what was written up to the failing call:
// one of the states the successful operation passes through, in order.

// Runs `op` on an object carrying `before`: once as it is, which must
// succeed and leave `finished`; then once for each host call it made, that
// call failing. After each failed run the failure was reported once under
// the routine's label (after the fetch's own report when the fetch failed),
// nothing escaped and no added name is listed; `check` is given the sets
// the object carries then.
void ForEachFailingCall(const std::vector<Set>& before, const Op& op,
                        const std::vector<std::string>& finished,
                        const std::function<void(const std::vector<std::string>&)>& check) {
  // Learned from the undisturbed run, so the loop below follows along when an operation makes more
  // or fewer host calls.
  std::uint64_t calls = 0;
  {
    SessionFixture f;
    f.Open(DrawingWith({before}), "x.tsq");
    // Reset after opening, at the point where the later runs set their fault, so that call n means
    // the same call in both.
    f.host.Calls().ResetCounts();
    Perform(f, f.host.FindObject("o1"), op);
    calls = f.host.Calls().TotalCalls();
    // The undisturbed run must succeed first. Otherwise the calls counted would be those of a
    // broken operation and the failing runs would prove nothing.
    ASSERT_EQ(Reports(f), std::vector<std::string>{});
    ASSERT_EQ(SetsOf(f, "o1"), finished);
  }
  for (std::uint64_t n = 1; n <= calls; ++n) {
    // A new fixture per run, since a failed operation may leave the drawing changed.
    SessionFixture f;
    f.Open(DrawingWith({before}), "x.tsq");
    f.host.Calls().FailNthCall(n, kInjected, "injected failure");
    EXPECT_NO_THROW(Perform(f, f.host.FindObject("o1"), op));
    // Placed after the call because the name of the failed member is known only then. The trace
    // covers the checks from here to the end of the run.
    SCOPED_TRACE("failing call " + std::to_string(n) + ", " + f.host.Calls().LastFailedMember());
    // Done before the drawing is read back, so that no fault can fall into the checks themselves.
    f.host.Calls().ClearFaults();

    const std::vector<std::string> labels = ReportLabels(f);
    if (labels.size() == 2) {
      // The fetch reported its own failure; the routine then met no set.
      EXPECT_EQ(labels, (std::vector<std::string>{kFetchLabel, LabelOf(op)}));
    } else {
      // Fatal, because the next lines take the first report and the log could be empty.
      ASSERT_EQ(labels, std::vector<std::string>{LabelOf(op)});
      EXPECT_EQ(f.log.reports[0].style, 48);
    }
    // In the case of two reports this is the fetch's own, the one that met the injected failure
    // directly.
    EXPECT_EQ(f.log.reports[0].number, kInjected);
    EXPECT_TRUE(f.log.escaped.empty());
    // Holds for a failed add as well: its name must not be listed, or cancelling would try to
    // remove a link that was never kept.
    EXPECT_FALSE(f.State().AddedLinkNames.has_value());
    check(SetsOf(f, "o1"));
    // A fatal check inside the callback leaves only the callback, so the loop has to ask for it to
    // stop too.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// An add is taken back whole when any host call of it fails: the links and
// entries are as before (a demoted default back at the end of the set), and
// no name is left for Cancel to remove.
TEST(LinkEdits, AnAddThatFailsAtAnyHostCallStoresNothing) {
  struct Case {
    const char* what;
    std::vector<Set> before;
    Op op;
    std::vector<std::string> finished;
    // What a failed add may leave: the drawing as before, or with the
    // demoted default marked again at the end.
    std::vector<std::vector<std::string>> allowed;
  };
  // Taking an add back can't restore the old order once the default was demoted. From a (default),
  // x, a failure before the demotion leaves the order alone; after it, a comes back marked behind
  // x. The second row demotes nothing, so it allows just one outcome, in which the shared entry
  // has its old sheet S1 again, not S2.
  const Case cases[] = {
      {"add as default with a new sheet entry",
       {{"_Hyperlinks", {{"a<DEFAULT>", 8, Text("A")}, {"x", 8, Text("X")}}}},
       Add(kPlan, "b", true, "S1"),
       {"_Hyperlinks{x 8=\"X\"; a 8=\"A\"; b<DEFAULT> 8=\"" + kPlan + "\"}",
        "_TSQTarget{" + kPlan + " 8=\"" + Entry(kPlan, "S1") + "\"}"},
       {{R"(_Hyperlinks{a<DEFAULT> 8="A"; x 8="X"})"},
        {R"(_Hyperlinks{x 8="X"; a<DEFAULT> 8="A"})"}}},
      {"add into a drawing whose entry another link has",
       {{"_Hyperlinks", {{"plan<DEFAULT>", 8, kPlan}}},
        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "S1")}}}},
       Add(kPlan, "upper", false, "S2"),
       {"_Hyperlinks{plan<DEFAULT> 8=\"" + kPlan + "\"; upper 8=\"" + kPlan + "\"}",
        "_TSQTarget{" + kPlan + " 8=\"" + Entry(kPlan, "S2") + "\"}"},
       {{"_Hyperlinks{plan<DEFAULT> 8=\"" + kPlan + "\"}",
         "_TSQTarget{" + kPlan + " 8=\"" + Entry(kPlan, "S1") + "\"}"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForEachFailingCall(c.before, c.op, c.finished, [&](const std::vector<std::string>& after) {
      // Any of the allowed outcomes will do; which one appears depends on how far the add had
      // come.
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), after), c.allowed.end())
          << Joined(after);
    });
  }
}

TEST(LinkEdits, AFailingHostCallIsReportedOnceAndKeepsWhatWasWritten) {
  struct Case {
    const char* what;
    std::vector<Set> before;
    Op op;
    // The states, one after each write of the successful operation.
    std::vector<std::vector<std::string>> states;
  };
  // The entry without its braces, so that the states below can put it into a set text.
  const std::string plan_s1 = kPlan + " 8=\"" + Entry(kPlan, "S1") + "\"";
  // The first state of each row is the untouched drawing. Writing a new attribute takes two steps,
  // adding it and then setting its value, so a failure between them leaves a name with an empty
  // value. In the first row p goes, a goes and comes back unmarked, q is added with the marker,
  // and only then do the sheet entries change.
  const Case cases[] = {
      {"edit made default into another drawing with a sheet",
       {{"_Hyperlinks", {{"a<DEFAULT>", 8, Text("A")}, {"p", 8, kOther}}},
        {"_TSQTarget", {{kOther, 8, Entry(kOther, "S9")}}}},
       Edit("q", "p", kPlan, true, "S1", kOther),
       {
           {"_Hyperlinks{a<DEFAULT> 8=\"A\"; p 8=\"" + kOther + "\"}",
            "_TSQTarget{" + kOther + " 8=\"" + Entry(kOther, "S9") + "\"}"},
           {"_Hyperlinks{a<DEFAULT> 8=\"A\"}",
            "_TSQTarget{" + kOther + " 8=\"" + Entry(kOther, "S9") + "\"}"},
           {"_Hyperlinks{}", "_TSQTarget{" + kOther + " 8=\"" + Entry(kOther, "S9") + "\"}"},
           {"_Hyperlinks{a 8=(empty)}",
            "_TSQTarget{" + kOther + " 8=\"" + Entry(kOther, "S9") + "\"}"},
           {"_Hyperlinks{a 8=\"A\"}",
            "_TSQTarget{" + kOther + " 8=\"" + Entry(kOther, "S9") + "\"}"},
           {"_Hyperlinks{a 8=\"A\"; q<DEFAULT> 8=(empty)}",
            "_TSQTarget{" + kOther + " 8=\"" + Entry(kOther, "S9") + "\"}"},
           {"_Hyperlinks{a 8=\"A\"; q<DEFAULT> 8=\"" + kPlan + "\"}",
            "_TSQTarget{" + kOther + " 8=\"" + Entry(kOther, "S9") + "\"}"},
           {"_Hyperlinks{a 8=\"A\"; q<DEFAULT> 8=\"" + kPlan + "\"}", "_TSQTarget{}"},
           {"_Hyperlinks{a 8=\"A\"; q<DEFAULT> 8=\"" + kPlan + "\"}",
            "_TSQTarget{" + kPlan + " 8=(empty)}"},
           {"_Hyperlinks{a 8=\"A\"; q<DEFAULT> 8=\"" + kPlan + "\"}",
            "_TSQTarget{" + plan_s1 + "}"},
       }},
      {"edit with a first sheet for the same target",
       {{"_Hyperlinks", {{"p<DEFAULT>", 8, kPlan}}}},
       Edit("p", "p", kPlan, false, "S1", kPlan),
       {
           {"_Hyperlinks{p<DEFAULT> 8=\"" + kPlan + "\"}"},
           {"_Hyperlinks{p<DEFAULT> 8=\"" + kPlan + "\"}", "_TSQTarget{}"},
           {"_Hyperlinks{p<DEFAULT> 8=\"" + kPlan + "\"}", "_TSQTarget{" + kPlan + " 8=(empty)}"},
           {"_Hyperlinks{p<DEFAULT> 8=\"" + kPlan + "\"}", "_TSQTarget{" + plan_s1 + "}"},
       }},
      {"remove the default with its sheet entry",
       {{"_Hyperlinks", {{"a<DEFAULT>", 8, kPlan}, {"b", 8, Text("B")}, {"c", 8, Text("C")}}},
        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "S1")}}}},
       Remove("a"),
       {
           {"_Hyperlinks{a<DEFAULT> 8=\"" + kPlan + "\"; b 8=\"B\"; c 8=\"C\"}",
            "_TSQTarget{" + plan_s1 + "}"},
           {R"(_Hyperlinks{b 8="B"; c 8="C"})", "_TSQTarget{" + plan_s1 + "}"},
           {R"(_Hyperlinks{c 8="C"})", "_TSQTarget{" + plan_s1 + "}"},
           {R"(_Hyperlinks{c 8="C"; b<DEFAULT> 8=(empty)})", "_TSQTarget{" + plan_s1 + "}"},
           {R"(_Hyperlinks{c 8="C"; b<DEFAULT> 8="B"})", "_TSQTarget{" + plan_s1 + "}"},
           {R"(_Hyperlinks{c 8="C"; b<DEFAULT> 8="B"})", "_TSQTarget{}"},
           {R"(_Hyperlinks{c 8="C"; b<DEFAULT> 8="B"})"},
       }},
      {"remove the only link with its sheet entry",
       {{"_Hyperlinks", {{"a<DEFAULT>", 8, kPlan}}},
        {"_TSQTarget", {{kPlan, 8, Entry(kPlan, "S1")}}}},
       Remove("a"),
       {
           {"_Hyperlinks{a<DEFAULT> 8=\"" + kPlan + "\"}", "_TSQTarget{" + plan_s1 + "}"},
           {"_Hyperlinks{}", "_TSQTarget{" + plan_s1 + "}"},
           {"_TSQTarget{" + plan_s1 + "}"},
           {"_TSQTarget{}"},
           {},
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t reached = 0;  // index into c.states
    ForEachFailingCall(c.before, c.op, c.states.back(), [&](const std::vector<std::string>& after) {
      // The search starts at the last state reached, so a later failing call may leave the same
      // state or a later one, not an earlier one. Several failing calls can share a state, since
      // not every host call writes. The finished state is left out of the range: an operation that
      // reported a failure must not have come to its end.
      auto state = std::find(c.states.begin() + static_cast<std::ptrdiff_t>(reached),
                             c.states.end() - 1, after);
      ASSERT_NE(state, c.states.end() - 1)
          << "not a state of the operation before the end, or out of order:\n"
          << Joined(after);
      reached = static_cast<std::size_t>(state - c.states.begin());
    });
    // Every state but the last was left behind by some failure.
    EXPECT_EQ(reached, c.states.size() - 2);
  }
}

// ---------------------------------------------------------------------------
// Random sequences of adds, edits and removes against a reference model.

// What the object should hold, kept apart from the host.
struct Reference {
  struct Link {
    // Held without the marker, which is_default stands for; LinksText puts the two together again.
    std::string name;
    std::string target;
    bool is_default = false;
  };
  // Kept in the stored order of the set, because the comparison is made on text and the order
  // shows in it.
  std::vector<Link> links;
  bool has_entry_set = false;
  std::vector<std::pair<std::string, std::string>> entries;  // name, value
  // Without a value until the first add, and changed by Add alone: removing a link does not take
  // its name off this list.
  std::optional<std::vector<std::string>> added;
  // Targets whose entries an edit without a sheet kept after the link moved
  // on to another target: an edit without a sheet touches no entry, so such
  // an entry may outlive its links.
  std::set<std::string> kept_by_edit;

  // How often the interesting paths were taken, so a seed that misses one
  // is noticed.
  std::map<std::string, int> paths;

  // Gives the end iterator when there is no such entry. Like the other iterators here it is void
  // once the vector is changed.
  std::vector<std::pair<std::string, std::string>>::iterator FindEntry(const std::string& name) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry.first == name; });
  }
  // Asked after the links were changed, so that the link just edited or removed does not vouch for
  // its old target.
  bool Linked(const std::string& target) const {
    return std::any_of(links.begin(), links.end(),
                       [&](const Link& link) { return link.target == target; });
  }
  std::vector<Link>::iterator Marked() {
    return std::find_if(links.begin(), links.end(),
                        [](const Link& link) { return link.is_default; });
  }
  // Copies the link before erasing it, since erasing ends the iterator's use, and puts the copy
  // back unmarked at the end.
  void Demote(std::vector<Link>::iterator marked) {
    Link demoted = *marked;
    demoted.is_default = false;
    links.erase(marked);
    links.push_back(demoted);
  }
  void TakeEntrySet() { has_entry_set = true; }

  // Each returns the report it expects ("" for none).
  std::string Add(const Op& op) {
    // The first link is the default, whatever the flag says. From here on a set with links has a
    // marked one, and Edit relies on that.
    if (links.empty()) {
      links.push_back({op.name, op.target, true});
    } else if (op.make_default) {
      if (auto marked = Marked(); marked != links.end()) Demote(marked);
      links.push_back({op.name, op.target, true});
    } else {
      links.push_back({op.name, op.target, false});
    }
    if (!op.sheet.empty()) {
      TakeEntrySet();
      // A target has one entry at most, so a second link to it changes the sheet for the first
      // link as well.
      if (auto entry = FindEntry(op.target); entry != entries.end()) {
        ++paths["add gave a shared entry the new sheet"];
        entry->second = Entry(op.target, op.sheet);
      } else {
        entries.emplace_back(op.target, Entry(op.target, op.sheet));
      }
    }
    // Made on the first add, so that a sequence without adds would compare equal to a state
    // without a list.
    if (!added) added.emplace();
    added->push_back(op.name);
    return "";
  }

  std::string Edit(const Op& op) {
    // The old name must be that of a link in the model, as the result is used without a test. The
    // random test picks it from the links.
    auto edited = std::find_if(links.begin(), links.end(),
                               [&](const Link& link) { return link.name == op.old_name; });
    bool is_default = edited->is_default;
    if (op.make_default && !is_default) {
      // There is a marked link to find here, because the set is not empty and the edited link is
      // not the default itself.
      Demote(Marked());
      // Looked up again, because Demote erased and appended and so ended the earlier iterator. For
      // a (default), x, y with x made the default as x2: demoting gives x, y, a; erasing x gives
      // y, a; appending gives y, a, x2.
      edited = std::find_if(links.begin(), links.end(),
                            [&](const Link& link) { return link.name == op.old_name; });
      is_default = true;
      links.erase(edited);
      links.push_back({op.name, op.target, true});
    } else if (op.name != op.old_name) {
      links.erase(edited);
      // A renamed default keeps its marker though the flag is off; clearing the flag does not take
      // the default away.
      links.push_back({op.name, op.target, is_default});
    } else {
      edited->target = op.target;
    }
    if (op.sheet.empty()) {
      // Runs after the links were changed: the old target's entry is now without a link if no
      // other link leads there. It is noted as kept, and the entries themselves stay as they are.
      // The note is not withdrawn later in the sequence.
      if (op.target != op.current_target && FindEntry(op.current_target) != entries.end() &&
          !Linked(op.current_target)) {
        ++paths["edit without a sheet kept an entry"];
        kept_by_edit.insert(op.current_target);
      }
      return "";
    }
    TakeEntrySet();
    // With the target unchanged the entry is rewritten in its place. It may be missing if the link
    // was first stored without a sheet, and then it is appended.
    if (op.target == op.current_target) {
      if (auto entry = FindEntry(op.target); entry != entries.end()) {
        entry->second = Entry(op.target, op.sheet);
      } else {
        ++paths["edit wrote a missing entry"];
        entries.emplace_back(op.target, Entry(op.target, op.sheet));
      }
      return "";
    }
    // The link has moved to another target, so the old entry goes, unless another link still leads
    // there. This comes before the new entry is written, which therefore stands at the end if it
    // is new.
    if (auto old_entry = FindEntry(op.current_target); old_entry != entries.end()) {
      if (Linked(op.current_target)) {
        ++paths["edit kept an entry another link shares"];
      } else {
        entries.erase(old_entry);
      }
    }
    // Another link may already have an entry for the new target; that one takes the new sheet and
    // keeps its place.
    if (auto entry = FindEntry(op.target); entry != entries.end()) {
      ++paths["edit gave a shared entry the new sheet"];
      entry->second = Entry(op.target, op.sheet);
    } else {
      entries.emplace_back(op.target, Entry(op.target, op.sheet));
    }
    return "";
  }

  std::string Remove(const Op& op) {
    // Matches the stored name as well as the plain one, so plan and plan with the marker both find
    // the default. Names are unique in this model, so the first match is the only one.
    auto removed = std::find_if(links.begin(), links.end(), [&](const Link& link) {
      return link.name + (link.is_default ? "<DEFAULT>" : "") == op.name || link.name == op.name;
    });
    // Leaves before anything is changed: removing an unknown name is reported and has no other
    // effect.
    if (removed == links.end()) return kRemoveLabel + " 5";
    const Link gone = *removed;
    links.erase(removed);
    // From a (default), b, c, removing a leaves b, c; b is then marked and moves to the end,
    // giving c, b. Without links left there is nothing to pass the marker to.
    if (gone.is_default && !links.empty()) {
      ++paths["remove passed the marker on"];
      Link promoted = links.front();
      promoted.is_default = true;
      links.erase(links.begin());
      links.push_back(promoted);
    }
    if (has_entry_set) {
      if (auto entry = FindEntry(gone.target); entry != entries.end()) {
        // The removed link is already out of the list and the promoted one is back in it, so a
        // default that was just promoted still protects a shared entry.
        if (Linked(gone.target)) {
          ++paths["remove kept a shared entry"];
        } else {
          entries.erase(entry);
        }
      }
      // Stands outside the search for the entry, so an empty set is dropped even if the removed
      // link had no entry in it.
      if (entries.empty()) {
        ++paths["remove dropped the entry set"];
        has_entry_set = false;
      }
    }
    if (links.empty()) ++paths["remove dropped the link set"];
    return "";
  }

  // Must follow the format of store_testing::Describe to the letter, because the result is
  // compared with SetText.
  std::string LinksText() const {
    if (links.empty()) return "(none)";
    std::string text = "_Hyperlinks{";
    for (std::size_t i = 0; i < links.size(); ++i) {
      text += (i ? "; " : "") + links[i].name + (links[i].is_default ? "<DEFAULT>" : "") + " 8=\"" +
              links[i].target + "\"";
    }
    return text + "}";
  }
  std::string EntriesText() const {
    if (!has_entry_set) return "(none)";
    std::string text = "_TSQTarget{";
    for (std::size_t i = 0; i < entries.size(); ++i) {
      text += (i ? "; " : "") + entries[i].first + " 8=\"" + entries[i].second + "\"";
    }
    return text + "}";
  }
};

// The set of that name on the model's object, as text; "(none)" when absent.
std::string SetText(const substitute::model::ObjectModel& object, const std::string& name) {
  // Reads the model behind the host instead of calling the host.
  const auto* set = object.attribute_sets.Find(name);
  if (set == nullptr) return "(none)";
  // Describe takes a list of sets, so the one set is wrapped in a list and its single line taken
  // out again.
  std::vector<Set> described(1, Set{name, {}});
  for (const auto& attribute : set->attributes.Items()) {
    described[0].attributes.push_back({attribute->name, attribute->type, attribute->value});
  }
  return store_testing::Describe(described)[0];
}

// What must hold after every operation, read from the drawing itself.
void ExpectInvariants(const substitute::model::ObjectModel& object, const Reference& reference) {
  // Collected from the links first, because the entries further down are checked against them.
  // Apart from the entries kept by an edit, nothing here depends on the reference, so a mistake
  // made alike in the reference and the routines can still be caught.
  std::set<std::string> targets;
  if (const auto* links = object.attribute_sets.Find("_Hyperlinks")) {
    EXPECT_FALSE(links->attributes.empty()) << "an empty link set was left on the object";
    int marked = 0;
    std::set<std::string> names;
    for (const auto& link : links->attributes.Items()) {
      const std::string& stored = link->name;
      const auto marker = stored.find("<DEFAULT>");
      if (marker != std::string::npos) {
        ++marked;
        // The marker is 9 characters long and must end the name: in plan with the marker it starts
        // at 4, and 4 + 9 is the full length of 13.
        EXPECT_EQ(marker + 9, stored.size()) << stored;
      }
      // Without a marker the position is npos and substr takes the whole name. The marker is cut
      // off otherwise, so a and a marked a count as the same name.
      EXPECT_TRUE(names.insert(stored.substr(0, marker)).second) << "name twice: " << stored;
      EXPECT_EQ(link->type, 8);
      const std::string target = host::ToText(link->value);
      EXPECT_FALSE(target.empty()) << stored;
      targets.insert(target);
    }
    EXPECT_EQ(marked, 1);
  }
  if (const auto* entries = object.attribute_sets.Find("_TSQTarget")) {
    EXPECT_FALSE(entries->attributes.empty()) << "an empty entry set was left on the object";
    for (const auto& entry : entries->attributes.Items()) {
      // An entry needs a link to its target, or an earlier edit without a sheet that left it
      // behind.
      EXPECT_TRUE(targets.count(entry->name) || reference.kept_by_edit.count(entry->name))
          << "entry of no link: " << entry->name;
      // With start position 0, rfind gives 0 only if the value begins with the target and an
      // exclamation mark.
      EXPECT_EQ(host::ToText(entry->value).rfind(entry->name + "!", 0), 0u) << entry->name;
      EXPECT_EQ(entry->type, 8);
    }
  }
}

TEST(LinkEdits, RandomSequencesMatchTheReferenceAndKeepTheInvariants) {
  // Few names, so that GetUniqueName often meets one already taken; one looks like a numbered copy
  // and two differ only in case.
  const std::string names[] = {"plan", "plan(2)", "site", "Site"};
  // Fixed seeds make a failure repeatable with the same build. The sequence may differ elsewhere,
  // since the distribution is up to the standard library and the order in which arguments are
  // evaluated is up to the compiler.
  for (std::uint32_t seed : {1u, 7u, 42u, 20240607u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Gives 0 to n - 1, so n must be at least 1; callers that index the links do so only when
    // there are some.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto random_target = [&] {
      // Six numbers in two forms make at most 12 targets, so links often share one, as the paths
      // about shared entries need.
      const int k = pick(6);
      return pick(3) == 0 ? "http://site" + std::to_string(k) + ".com/p"
                          : R"(file://C:\d\plan)" + std::to_string(k) + ".tsq";
    };
    // Drawing links with a sheet, or without one (stored before a sheet was
    // picked); web links never have one.
    auto random_sheet = [&](const std::string& target) -> std::string {
      if (target.find(".tsq") == std::string::npos || pick(3) == 0) return "";
      return "Sheet" + std::to_string(1 + pick(3));
    };

    SessionFixture f;
    auto document = f.Open(DrawingWith({{}}), "x.tsq");
    auto object = f.host.FindObject("o1");
    // A view of the object inside the model, which shows each operation's effect without further
    // host calls.
    const auto& model = *f.host.DrawingOf(document).sheets[0]->objects[0];
    Reference reference;
    auto unique_name = [&](const std::string& target) {
      std::string proposed =
          pick(2) ? store::DeriveNameFromHyperlink(f.library, target) : names[pick(4)];
      // Takes the names in use from the object itself, so it must run before the operation is
      // performed. The loop below checks the answer against the reference.
      std::string name = store::GetUniqueName(f.library, proposed, object);
      EXPECT_FALSE(name.empty());
      for (const auto& link : reference.links) EXPECT_NE(link.name, name);
      return name;
    };

    for (int step = 0; step < 500; ++step) {
      // Adds outweigh removes on small sets only, so the set keeps
      // emptying and refilling.
      const int choice = reference.links.empty() ? 0 : pick(10);
      // Of ten choices a set of fewer than 4 links gets 5 adds, 2 edits and 3 removals; a larger
      // one gets 3 adds, 2 edits and 5 removals. An empty set gets an add, as there is nothing to
      // edit or remove.
      const int adds = reference.links.size() < 4 ? 5 : 3;
      Op op;
      std::string expected_report;
      if (choice < adds) {
        std::string target = random_target();
        op = Add(target, unique_name(target), pick(2) == 1, random_sheet(target));
        expected_report = reference.Add(op);
      } else if (choice < adds + 2) {
        const auto& link = reference.links[pick(static_cast<int>(reference.links.size()))];
        // Copied, because link refers into the reference's list, which Edit rearranges.
        std::string old_name = link.name, current_target = link.target;
        // One time in three the target stays, which leads to the edits that rewrite or add an
        // entry for the same target.
        std::string target = pick(3) == 0 ? current_target : random_target();
        std::string new_name = pick(2) ? old_name : unique_name(target);
        op = Edit(new_name, old_name, target, pick(2) == 1, random_sheet(target), current_target);
        expected_report = reference.Edit(op);
      } else {
        const auto& link = reference.links[pick(static_cast<int>(reference.links.size()))];
        // One removal in eight uses a name no link has, one uses the stored name, and the rest use
        // the plain name.
        const int how = pick(8);
        op = Remove(how == 0   ? std::string("nosuch")
                    : how == 1 ? link.name + (link.is_default ? "<DEFAULT>" : "")
                               : link.name);
        expected_report = reference.Remove(op);
      }
      SCOPED_TRACE("step " + std::to_string(step) + ": " + LabelOf(op) + " name=" + op.name +
                   " old=" + op.old_name + " target=" + op.target +
                   " default=" + (op.make_default ? "1" : "0") + " sheet=" + op.sheet +
                   " current=" + op.current_target);
      // The log grows over the whole sequence, so a step is judged by what it added.
      const std::size_t reports_before = f.log.reports.size();
      Perform(f, object, op);

      const std::vector<std::string> reports = Reports(f);
      // Also catches a report where none was expected; the last one is then shown.
      ASSERT_EQ(reports.size(), reports_before + (expected_report.empty() ? 0 : 1))
          << (reports.empty() ? "" : reports.back());
      if (!expected_report.empty()) {
        ASSERT_EQ(reports.back(), expected_report);
      }
      ASSERT_EQ(SetText(model, "_Hyperlinks"), reference.LinksText());
      ASSERT_EQ(SetText(model, "_TSQTarget"), reference.EntriesText());
      ASSERT_EQ(f.State().AddedLinkNames, reference.added);
      ExpectInvariants(model, reference);
      // The invariants are checked without stopping the test, so it is ended here. After a first
      // difference the later steps would only repeat it.
      if (HasFailure()) return;
    }
    // Checked for each seed. A sequence that missed one of these paths would pass without having
    // tested it; a path not taken reads as 0, since the map makes the missing count on access.
    for (const char* path : {"add gave a shared entry the new sheet", "edit wrote a missing entry",
                             "edit without a sheet kept an entry", "remove passed the marker on",
                             "remove kept a shared entry", "remove dropped the entry set",
                             "remove dropped the link set"}) {
      EXPECT_GT(reference.paths[path], 0) << path;
    }
  }
}

}  // namespace
