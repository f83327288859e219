// SPDX-License-Identifier: Apache-2.0
// Graphic objects, attribute sets and attributes, and the choices this host
// makes where the host object model leaves the behaviour open.
#include <gtest/gtest.h>

#include <functional>

#include "host/error.h"
#include "substitute/host.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"

namespace {

using namespace substitute;

// Builds a one-sheet drawing in memory, writes it to a temporary file and opens it through a
// substitute host, so the tests work on objects read back from disk rather than on the model. They
// then read, add, replace and remove attributes and sets, checking which handles stay the same
// object, which fail after a removal or a close, and with what error number. All of them start
// from the object "door" and its set "_Hyperlinks", which holds two attributes. gtest builds a new
// fixture for each test, so no change carries over to the next.
class Attributes : public ::testing::Test {
 public:
  Attributes() {
    model::Drawing drawing;
    model::SheetModel& sheet = model::AddSheet(drawing, "Plan");
    model::AddLayer(sheet, "walls");
    model::ObjectModel& door =
        model::AddObject(sheet, "door", model::Shape::kRect, {0, 0, 1, 1}, "walls");
    model::AttributeSetModel& links = model::AddAttributeSet(door, "_Hyperlinks");
    model::AddAttribute(links, "a<DEFAULT>", 8, std::string("http://a"));
    model::AddAttribute(links, "b", 8, std::string("http://b"));
    // The reference links is last used before this second set is added, so nothing here relies on
    // it staying valid afterwards.
    model::AddAttributeSet(door, "Other");
    const std::string path = folder.PathOf("plan.tsq");
    WriteTsqFile(drawing, path);
    document = host.OpenDocument(path);
    // This list counts from 0, while Item on a set counts from 1. The door is the only object on
    // the sheet.
    object = document->ActiveSheet()->GraphicObjects().at(0);
    // Fetching the set here gives "_Hyperlinks" a host object before any test body runs; "Other"
    // gets none until a test asks for it. The in-place tests depend on that difference.
    links_set = object->AttributeSets("_Hyperlinks");
  }

  // Reads through links_set, so it gives the names in the set's current order and throws once that
  // set has been removed.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& attribute : links_set->Attributes()) names.push_back(attribute->Name());
    return names;
  }

  // Members are destroyed in reverse order: the handles first, then the host, and the folder last,
  // so the folder object outlives the host that opened a file in it.
  testing_support::DrawingFolder folder;
  Host host;
  std::shared_ptr<host::Document> document;
  std::shared_ptr<host::GraphicObject> object;
  std::shared_ptr<host::AttributeSet> links_set;
};

TEST_F(Attributes, ReadsTheStoredSetsAndAttributes) {
  EXPECT_TRUE(object->IsAttributeSetPresent("_Hyperlinks"));
  // Set names are matched by case.
  EXPECT_FALSE(object->IsAttributeSetPresent("_hyperlinks"));
  EXPECT_EQ(object->Layer(), "walls");
  EXPECT_EQ(links_set->Name(), "_Hyperlinks");
  EXPECT_EQ(links_set->Count(), 2);
  EXPECT_EQ(links_set->Item(2)->Name(), "b");
  EXPECT_EQ(links_set->Item("a<DEFAULT>")->Value(), host::Variant(std::string("http://a")));
  EXPECT_EQ(links_set->Item(1)->Type(), 8);
}

TEST_F(Attributes, TheSamePartIsTheSameObjectEachTime) {
  // Comparing shared pointers compares identity, so these checks fail if a lookup builds a second
  // object for the same part, even one with equal contents.
  EXPECT_EQ(object->AttributeSets("_Hyperlinks"), links_set);
  EXPECT_EQ(object->AttributeSets()->Item("_Hyperlinks"), links_set);
  EXPECT_EQ(links_set->Item(1), links_set->Item("a<DEFAULT>"));
  EXPECT_EQ(object->AttributeSets(), object->AttributeSets());
  EXPECT_EQ(host.FindObject("door"), object);
}

// A set read in place is the set's own host object when it has one, and
// otherwise a view that answers as that object would, through the same
// counted calls.
TEST_F(Attributes, ASetReadInPlaceAnswersAndCountsAsTheSetItself) {
  struct Case {
    const char* set;
    bool has_host_object;
    std::int32_t count;
  };
  for (const Case& c : {Case{"_Hyperlinks", true, 2}, Case{"Other", false, 0}}) {
    SCOPED_TRACE(c.set);
    host.Calls().ResetCounts();
    // This must come before AttributeSets(c.set) below, which would give "Other" a host object and
    // so remove the case of a plain view.
    host::AttributeSet& in_place = host::Required(object->AttributeSetInPlace(c.set));
    EXPECT_EQ(in_place.Count(), c.count);
    EXPECT_EQ(in_place.Name(), c.set);
    // Copied by value, because the counts are reset next and the same three steps, fetch, Count
    // and Name, are repeated through the shared object for comparison.
    const std::map<std::string, std::uint64_t, std::less<>> calls = host.Calls().Counts();
    host.Calls().ResetCounts();
    auto shared = object->AttributeSets(c.set);
    shared->Count();
    shared->Name();
    EXPECT_EQ(host.Calls().Counts(), calls);
    EXPECT_EQ(&in_place == shared.get(), c.has_host_object);

    // A change through the view is a change of the set.
    in_place.Add("added", 8)->SetValue(std::string("x"));
    EXPECT_EQ(shared->Count(), c.count + 1);
    EXPECT_EQ(in_place.Attributes().back()->Name(), "added");
    in_place.Remove("added");
    EXPECT_EQ(shared->Count(), c.count);
  }
  // An unknown name throws instead of returning a null pointer.
  EXPECT_THROW(object->AttributeSetInPlace("none"), host::Error);
}

TEST_F(Attributes, ASetAddedInPlaceIsTheNewSetAndCountsAsAnAdd) {
  auto sets = object->AttributeSets();
  // Reset after fetching sets, so that the fetch does not appear in the exact map expected below.
  host.Calls().ResetCounts();
  host::AttributeSet& added = host::Required(sets->AddInPlace("New"));
  EXPECT_EQ(added.Count(), 0);
  EXPECT_EQ(added.Name(), "New");
  const std::map<std::string, std::uint64_t, std::less<>> expected = {
      {"AttributeSet.Count", 1}, {"AttributeSet.Name", 1}, {"AttributeSets.Add", 1}};
  EXPECT_EQ(host.Calls().Counts(), expected);
  added.Add("a", 8);
  EXPECT_TRUE(object->IsAttributeSetPresent("New"));
  EXPECT_EQ(object->AttributeSets("New")->Item(1)->Name(), "a");
  EXPECT_THROW(sets->AddInPlace("New"), host::Error) << "a name taken already";
}

TEST_F(Attributes, ASetReadInPlaceFailsOnceItsDrawingCloses) {
  // Taken while the drawing is open: the test is about using an existing view after the close, not
  // about fetching one.
  host::AttributeSet* other = object->AttributeSetInPlace("Other");
  document->Close(false);
  for (const char* member : {"Count", "Attributes"}) {
    SCOPED_TRACE(member);
    try {
      if (std::string_view(member) == "Count") {
        other->Count();
      } else {
        other->Attributes();
      }
      ADD_FAILURE() << "no error";
    } catch (const host::Error& error) {
      // The value does not fit a signed 32-bit number as written, so the cast turns it into
      // -2147417848, the form Number() returns.
      EXPECT_EQ(error.Number(), static_cast<std::int32_t>(0x80010108u)) << error.Description();
    }
  }
}

TEST_F(Attributes, AddAppendsAnEmptyAttributeAndRemoveKeepsTheOrderOfTheRest) {
  auto added = links_set->Add("c", 8);
  EXPECT_EQ(added->Value(), host::Variant());
  added->SetValue(std::int32_t{5});
  // Two attributes were stored, so the added one is third.
  EXPECT_EQ(links_set->Item(3)->Value(), host::Variant(std::int32_t{5}));
  links_set->Remove("a<DEFAULT>");
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c"}));
  // Re-adding a removed name puts it at the end.
  links_set->Add("a<DEFAULT>", 8);
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c", "a<DEFAULT>"}));
}

// The list Attributes hands out is kept between calls: a set whose
// attributes were replaced one for one (same count, same names) lists the
// new ones, not the removed ones kept from the call before.
TEST_F(Attributes, TheKeptListFollowsAReplacementOfTheSameSize) {
  // A copy, not a reference: it keeps the old handles, including the one for the removed "b",
  // whatever later happens to the kept list.
  const auto before = links_set->Attributes();
  // The count goes from 2 to 1 and back to 2, and the names end up the same, so a list refreshed
  // only on a change of size or names would still show the old "b".
  links_set->Remove("b");
  links_set->Add("b", 8)->SetValue(std::string("http://b2"));
  const auto& after = links_set->Attributes();
  ASSERT_EQ(after.size(), 2u);
  // The untouched attribute keeps its object; only the replaced one gets a new handle, and the old
  // handle throws below.
  EXPECT_EQ(after[0], before[0]);
  EXPECT_NE(after[1], before[1]);
  EXPECT_EQ(after[1]->Value(), host::Variant(std::string("http://b2")));
  EXPECT_THROW(before[1]->Value(), host::Error);
}

TEST_F(Attributes, AddedSetsAreEmptyAndRemovedSetsAreGone) {
  auto sets = object->AttributeSets();
  auto target = sets->Add("_TSQTarget");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Count(), 0);
  EXPECT_TRUE(object->IsAttributeSetPresent("_TSQTarget"));
  sets->Remove("_TSQTarget");
  EXPECT_FALSE(object->IsAttributeSetPresent("_TSQTarget"));
}

// Where the behaviour is the host's to choose: every case here fails with
// host::Error of that number and leaves the set as it was.
struct OpenChoice {
  const char* what;
  // Takes the fixture as a parameter, so the table's lambdas need no capture.
  std::function<void(Attributes&)> call;
  std::int32_t number;
  const char* named;  // the description names this
};

TEST_F(Attributes, HostChoicesForDuplicateAndUnknownNames) {
  // Three numbers are in use: 457 for a name already taken, 5 for an unknown name and 9 for an
  // index outside 1 to Count. With two attributes, both 0 and 3 are outside.
  const OpenChoice choices[] = {
      {"attribute added under a name the set holds",
       [](Attributes& t) { t.links_set->Add("b", 8); }, 457, "\"b\""},
      {"Item with an unknown name", [](Attributes& t) { t.links_set->Item("zz"); }, 5, "\"zz\""},
      {"Remove with an unknown name", [](Attributes& t) { t.links_set->Remove("zz"); }, 5,
       "\"zz\""},
      {"Item name differing in case", [](Attributes& t) { t.links_set->Item("B"); }, 5, "\"B\""},
      {"Item index 0", [](Attributes& t) { t.links_set->Item(0); }, 9, "Subscript out of range"},
      {"Item index past the end", [](Attributes& t) { t.links_set->Item(3); }, 9,
       "Subscript out of range"},
      {"set added under a name the object holds",
       [](Attributes& t) { t.object->AttributeSets()->Add("Other"); }, 457, "\"Other\""},
      {"set Item with an unknown name",
       [](Attributes& t) { t.object->AttributeSets()->Item("Nope"); }, 5, "\"Nope\""},
      {"set Remove with an unknown name",
       [](Attributes& t) { t.object->AttributeSets()->Remove("Nope"); }, 5, "\"Nope\""},
      {"AttributeSets with an unknown name", [](Attributes& t) { t.object->AttributeSets("Nope"); },
       5, "\"Nope\""},
  };
  for (const OpenChoice& choice : choices) {
    SCOPED_TRACE(choice.what);
    try {
      choice.call(*this);
      ADD_FAILURE() << "no error";
    } catch (const host::Error& error) {
      EXPECT_EQ(error.Number(), choice.number);
      EXPECT_NE(error.Description().find(choice.named), std::string::npos) << error.Description();
    }
    // Checked after every case, because the cases share one fixture and a failed call that changed
    // the set would spoil those that follow.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a<DEFAULT>", "b"}));
    EXPECT_TRUE(object->IsAttributeSetPresent("Other"));
  }
}

TEST_F(Attributes, ARemovedAttributeOrSetFailsCleanly) {
  // The handle is taken before the removal, so it outlives its attribute; its calls must then
  // throw and name what was removed.
  auto b = links_set->Item("b");
  links_set->Remove("b");
  try {
    b->Value();
    ADD_FAILURE() << "no error";
  } catch (const host::Error& error) {
    EXPECT_NE(error.Description().find("\"b\" was removed"), std::string::npos)
        << error.Description();
  }
  EXPECT_THROW(b->SetValue(true), host::Error);

  // With "b" gone, index 1 is "a<DEFAULT>". Removing the whole set must make this handle fail too,
  // though the attribute itself was never removed.
  auto a = links_set->Item(1);
  object->AttributeSets()->Remove("_Hyperlinks");
  try {
    links_set->Count();
    ADD_FAILURE() << "no error";
  } catch (const host::Error& error) {
    EXPECT_NE(error.Description().find("\"_Hyperlinks\" was removed"), std::string::npos)
        << error.Description();
  }
  EXPECT_THROW(links_set->Add("x", 8), host::Error);
  EXPECT_THROW(a->Name(), host::Error);
  // A new set of the same name is a new object.
  auto again = object->AttributeSets()->Add("_Hyperlinks");
  // Reusing the name does not revive the old handle: links_set still stands for the removed set.
  EXPECT_NE(again, links_set);
  EXPECT_EQ(again->Count(), 0);
}

TEST_F(Attributes, ValuesKeepTheirVariantType) {
  auto attribute = links_set->Add("v", 0);
  for (const host::Variant& value :
       {host::Variant(), host::Variant(true), host::Variant(std::int32_t{-7}), host::Variant(0.25),
        host::Variant(std::string("text"))}) {
    // One attribute, added with type 0, takes all five values in turn, so each must fully replace
    // the one before, whatever type was given to Add.
    attribute->SetValue(value);
    EXPECT_EQ(attribute->Value(), value);
  }
}

}  // namespace
