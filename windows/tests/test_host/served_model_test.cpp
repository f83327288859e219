// SPDX-License-Identifier: Apache-2.0
// The substitute host's drawing served as automation objects, called as the
// command's adapter calls them: by dispatch id and by name, by reference,
// enumerated, failing, and with one automation object per model object.
#include "windows/test_host/served_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "substitute/host.h"
#include "windows/dispatch/bindings.h"
#include "windows/tests/test_host/automation_client.h"

namespace windows::test_host {
namespace {

namespace b = windows::dispatch;
using testing::Answer;
using testing::ComRef;
using testing::OwnedVariant;

// Gives each test a fresh host with the example drawing open and its application served through
// the table. Tests reach everything else from application_, as a client would.
class ServedModel : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.OpenDocument(TSQ_SOURCE_DIR "/examples/site-plan.tsq");
    // Adopt takes over the reference that Serve hands out. Adding another would keep the
    // application alive past TearDown and fail its count.
    application_ = ComRef<IDispatch>::Adopt(table_.Serve<ServedApplication>(host_.Application()));
  }
  void TearDown() override {
    // The fixture's own reference has to go before the count. The references a test body held in
    // locals are already released, since the body has returned by now.
    application_ = {};
    // Nothing the tests let go of stays served.
    EXPECT_EQ(table_.Alive(), 0u);
  }

  // Fetches the sheet anew on each call, through the application and its active document. The
  // document reference is dropped on return, and the sheet carries its own.
  ComRef<IDispatch> Sheet() {
    ComRef<IDispatch> document =
        testing::GetObject(application_.get(), b::application::kActiveDocument.id);
    return testing::GetObject(document.get(), b::document::kActiveSheet.id);
  }
  // The object of that id on the active sheet, as its enumeration gives it.
  ComRef<IDispatch> Object(const std::string& id) {
    // The model object is looked up in the host and then matched against the model behind each
    // enumerated item, so the result is an automation object the enumeration really handed out.
    std::shared_ptr<host::GraphicObject> model = host_.FindObject(id);
    ComRef<IDispatch> list = testing::GetObject(Sheet().get(), b::sheet::kGraphicObjects.id);
    for (OwnedVariant& item : testing::Enumerate(list.get())) {
      IDispatch* object = item.get()->pdispVal;
      // The pointer is borrowed from the item, and the items die when the loop is left, so the
      // returned ComRef needs a reference of its own.
      if (ObjectTable::ModelOf(object) == model) return ComRef<IDispatch>(object);
    }
    // An id that is not on the active sheet gives an empty reference, which callers assert on
    // where it matters.
    return {};
  }

  // Members are destroyed in reverse order: the application reference first, then the table, and
  // the host whose model they serve last.
  substitute::Host host_;
  ObjectTable table_;
  ComRef<IDispatch> application_;
};

// The returned object owns the string. In a call like {*Text("Test").get()} the VARIANT is a plain
// copy, valid because the temporary lives until the whole expression ends.
OwnedVariant Text(const std::string& text) { return OwnedVariant::Text(text); }

TEST_F(ServedModel, NamesResolveToTheTablesIdsWhateverTheirCase) {
  struct Case {
    std::string name;
    DISPID id;
    HRESULT status;
  };
  // The second row differs from the first in case alone and must give the same id. The last two
  // check that an unknown and an empty name leave DISPID_UNKNOWN and report the error.
  const Case cases[] = {
      {"ActiveDocument", b::application::kActiveDocument.id, S_OK},
      {"activedocument", b::application::kActiveDocument.id, S_OK},
      {"EventObject", b::application::kEventObject.id, S_OK},
      {"SuspendedFlag", b::application::kSuspendedFlag.id, S_OK},
      {"NoSuchMember", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
      {"", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HRESULT status = E_FAIL;
    EXPECT_EQ(testing::IdOf(application_.get(), c.name, &status), c.id);
    EXPECT_EQ(status, c.status);
  }
}

TEST_F(ServedModel, AnUnknownIdIsMemberNotFoundAndCallsNothing) {
  // Counting starts afresh, so calls made on the model while the fixture was set up do not show in
  // the total.
  host_.Calls().ResetCounts();
  Answer answer = testing::Get(application_.get(), 9999);
  EXPECT_EQ(answer.status, DISP_E_MEMBERNOTFOUND);
  // The id has to be refused before the model is touched; a count above zero would mean the lookup
  // had called into the drawing.
  EXPECT_EQ(host_.Calls().TotalCalls(), 0u);
}

TEST_F(ServedModel, PropertiesReadBackWhatWasPut) {
  ASSERT_EQ(testing::Put(application_.get(), b::application::kSuspendedFlag.id,
                         *OwnedVariant::Bool(true).get())
                .status,
            S_OK);
  Answer flag = testing::Get(application_.get(), b::application::kSuspendedFlag.id);
  ASSERT_EQ(flag.value.type(), VT_BOOL);
  // An automation True is -1, so the value is compared with VARIANT_TRUE and not with 1.
  EXPECT_EQ(flag.value.get()->boolVal, VARIANT_TRUE);

  // The literal is split after \xB6 because a hex escape takes every hex digit that follows, and
  // the f of "ffnen" is one. The prompt is a named variable, so its string outlives the put.
  OwnedVariant prompt = Text(
      "Zeichnung \xC3\xB6"
      "ffnen \xE2\x80\x94 \xE6\x97\xA5");
  ASSERT_EQ(testing::Put(application_.get(), b::application::kStatusText.id, *prompt.get()).status,
            S_OK);
  // The text went from UTF-8 to a wide string and back, so the bytes must be the same as those put
  // in.
  EXPECT_EQ(host_.StatusText(),
            "Zeichnung \xC3\xB6"
            "ffnen \xE2\x80\x94 \xE6\x97\xA5");
  // The prompt is written only.
  EXPECT_EQ(testing::Get(application_.get(), b::application::kStatusText.id).status,
            DISP_E_MEMBERNOTFOUND);
}

TEST_F(ServedModel, EachModelObjectHasOneAutomationObject) {
  // Both references are held at the same time. If the first were released before the second get, a
  // new object could appear at the same address and the comparison would prove nothing.
  ComRef<IDispatch> first =
      testing::GetObject(application_.get(), b::application::kActiveDocument.id);
  ComRef<IDispatch> second =
      testing::GetObject(application_.get(), b::application::kActiveDocument.id);
  EXPECT_EQ(testing::IdentityOf(first.get()).get(), testing::IdentityOf(second.get()).get());
  // The house found by enumeration is the one the attribute set's owner is.
  ComRef<IDispatch> house = Object("house");
  // Needed before the comparison: two empty references have the same null identity and would pass
  // as equal.
  ASSERT_TRUE(house);
  EXPECT_EQ(testing::IdentityOf(house.get()).get(),
            testing::IdentityOf(Object("house").get()).get());
  // Two different model objects must not share one automation object, so a table that handed out
  // the same object for everything fails here.
  EXPECT_NE(testing::IdentityOf(house.get()).get(),
            testing::IdentityOf(Object("tree").get()).get());
}

TEST_F(ServedModel, EnumerationsGiveTheModelsOrder) {
  ComRef<IDispatch> document =
      testing::GetObject(application_.get(), b::application::kActiveDocument.id);
  ComRef<IDispatch> sheets = testing::GetObject(document.get(), b::document::kSheets.id);
  std::vector<std::string> names;
  for (OwnedVariant& sheet : testing::Enumerate(sheets.get())) {
    names.push_back(testing::Get(sheet.get()->pdispVal, b::sheet::kName.id).Text());
  }
  std::vector<std::string> expected;
  // The expected names come from the model itself, so the test checks order and completeness
  // without fixing the drawing's sheets here.
  for (const auto& sheet : host_.Application()->ActiveDocument()->Sheets()) {
    expected.push_back(sheet->Name());
  }
  EXPECT_EQ(names, expected);

  // With a name as argument the member gives that one attribute set; without one, as in the
  // attribute value test, it gives the collection of sets.
  ComRef<IDispatch> set = testing::GetObject(
      Object("house").get(), b::graphic_object::kAttributeSets.id, {*Text("_Hyperlinks").get()});
  std::vector<std::string> links;
  for (OwnedVariant& attribute : testing::Enumerate(set.get())) {
    links.push_back(testing::Get(attribute.get()->pdispVal, b::attribute::kName.id).Text());
  }
  // The order matters here: vectors compare element by element, so the same two names swapped
  // would fail.
  EXPECT_EQ(links, (std::vector<std::string>{"ground floor<DEFAULT>", "building permit"}));
}

TEST_F(ServedModel, ByReferenceOutputsAreWrittenBack) {
  ComRef<IDispatch> sheet = Sheet();
  // The layer table comes through the second argument.
  VARIANT none;
  // The first argument is an object argument holding null, which is typed differently from an
  // empty VARIANT.
  none.vt = VT_DISPATCH;
  none.pdispVal = nullptr;
  IDispatch* table = nullptr;
  VARIANT out;
  // By reference: the callee stores the object pointer in table, and the VARIANT itself is not
  // changed.
  out.vt = VT_BYREF | VT_DISPATCH;
  out.ppdispVal = &table;
  // The arguments are written in the member's own order, and Call reverses them for Invoke.
  ASSERT_EQ(testing::Method(sheet.get(), b::sheet::kLayerTable.id, {none, out}).status, S_OK);
  ASSERT_NE(table, nullptr);
  // The callee handed over a reference with the pointer, so it is adopted. Taking another would
  // leave the layer table served at TearDown.
  ComRef<IDispatch> layers = ComRef<IDispatch>::Adopt(table);

  struct Case {
    std::string layer;
    bool displayed;
  };
  // One layer that is displayed and one that is not, so an answer that is the same for both fails.
  for (const Case& c : {Case{"Buildings", true}, Case{"Construction", false}}) {
    SCOPED_TRACE(c.layer);
    OwnedVariant name = Text(c.layer);
    LONG number = -1;
    double value = -1;
    BSTR text = nullptr;
    // Starts as the opposite of what is expected: for "Buildings" it is False and must come back
    // True. A call that wrote nothing would therefore fail.
    VARIANT_BOOL displayed = c.displayed ? VARIANT_FALSE : VARIANT_TRUE;
    VARIANT_BOOL flag = VARIANT_TRUE;
    VARIANT arguments[8];
    arguments[0] = *name.get();
    // The temporary is gone after this line, but an integer VARIANT owns nothing, so its copy
    // stays valid. The string in the first argument needs the named variable above.
    arguments[1] = *OwnedVariant::Int32(3).get();
    arguments[2].vt = VT_BYREF | VT_I4;
    arguments[2].plVal = &number;
    arguments[3].vt = VT_BYREF | VT_R8;
    arguments[3].pdblVal = &value;
    arguments[4].vt = VT_BYREF | VT_BSTR;
    arguments[4].pbstrVal = &text;
    arguments[5].vt = VT_BYREF | VT_BOOL;
    arguments[5].pboolVal = &displayed;
    arguments[6].vt = VT_BYREF | VT_BOOL;
    arguments[6].pboolVal = &flag;
    arguments[7] = *OwnedVariant::Int32(16).get();
    // The vector copies the VARIANTs with their pointers, so the outputs still land in the local
    // variables.
    EXPECT_EQ(testing::Method(layers.get(), b::layer_table::kQueryLayer.id,
                              std::vector<VARIANT>(arguments, arguments + 8))
                  .status,
              S_OK);
    // Only the displayed flag is checked. The other outputs are there because the member takes
    // them, and the text it may have allocated is freed below.
    EXPECT_EQ(displayed != VARIANT_FALSE, c.displayed);
    ::SysFreeString(text);
  }
}

TEST_F(ServedModel, AFailingModelCallComesBackAsTheHostsErrorAndIsCounted) {
  ComRef<IDispatch> document =
      testing::GetObject(application_.get(), b::application::kActiveDocument.id);
  host_.Calls().ResetCounts();
  // Makes the model's member fail with number 7, to see what the served object turns that into.
  host_.Calls().FailMember("Document.FullName", 7, "Out of memory");
  Answer answer = testing::Get(document.get(), b::document::kFullName.id);
  // Cleared before the checks, so the second half of the test runs without the planted fault.
  host_.Calls().ClearFaults();
  EXPECT_EQ(answer.status, DISP_E_EXCEPTION);
  EXPECT_EQ(answer.Number(), 7);
  EXPECT_EQ(answer.Description(), "Out of memory");
  // An error code such as 0x800A0007 carries the facility, 10 for FACILITY_CONTROL, above the low
  // 16 bits, and the number 7 within them, where Number() reads it.
  EXPECT_EQ(HRESULT_FACILITY(answer.exception.scode), FACILITY_CONTROL);
  // The failing call counts as a call, and exactly one means it was not tried again.
  EXPECT_EQ(host_.Calls().Calls("Document.FullName"), 1u);

  // The substitute's own refusal: a set the object does not carry.
  Answer missing = testing::Get(Object("tree").get(), b::graphic_object::kAttributeSets.id,
                                {*Text("No such set").get()});
  EXPECT_EQ(missing.status, DISP_E_EXCEPTION);
  // Only that there is a number and a text is checked, not which ones.
  EXPECT_NE(missing.Number(), 0);
  EXPECT_FALSE(missing.Description().empty());
}

TEST_F(ServedModel, AttributeValuesKeepTheirTypeBothWays) {
  ComRef<IDispatch> sets =
      testing::GetObject(Object("tree").get(), b::graphic_object::kAttributeSets.id);
  // Add is a method, and it can be called through GetObject because Get passes the method flag as
  // well.
  ComRef<IDispatch> set =
      testing::GetObject(sets.get(), b::attribute_sets::kAdd.id, {*Text("Test").get()});
  ASSERT_TRUE(set);
  struct Case {
    const char* name;
    OwnedVariant value;
  };
  // One value for each type: text, Boolean, integer, floating point and empty. Each goes into an
  // attribute of its own.
  const Case cases[] = {
      {"text", Text("\xE6\x97\xA5\xE6\x9C\xAC")},
      {"flag", OwnedVariant::Bool(true)},
      {"count", OwnedVariant::Int32(-12)},
      {"size", OwnedVariant::Double(2.5)},
      {"empty", OwnedVariant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComRef<IDispatch> attribute = testing::GetObject(
        set.get(), b::attribute_set::kAdd.id, {*Text(c.name).get(), *OwnedVariant::Int32(8).get()});
    ASSERT_TRUE(attribute);
    ASSERT_EQ(testing::Put(attribute.get(), b::attribute::kValue.id, *c.value.get()).status, S_OK);
    Answer back = testing::Get(attribute.get(), b::attribute::kValue.id);
    // The type is checked separately because VarCmp converts between types: an integer -12 and a
    // double -12 would compare as equal.
    EXPECT_EQ(back.value.type(), c.value.type());
    // VarCmp takes pointers to non-const, hence the cast on the constant case value.
    EXPECT_EQ(
        ::VarCmp(back.value.get(), const_cast<VARIANT*>(c.value.get()), LOCALE_USER_DEFAULT, 0),
        VARCMP_EQ);
  }
  Answer count = testing::Get(set.get(), b::attribute_set::kCount.id);
  // The set was new, so it holds the five attributes the loop added, the empty one included.
  EXPECT_EQ(count.value.get()->lVal, 5);
}

TEST_F(ServedModel, ApplicationEventsReachAdvisedSinksAndTheirAnswersCount) {
  // Lives on the stack: Release only counts and deletes nothing, so the sink has to be unadvised
  // before it goes out of scope.
  testing::RecordingSink sink;
  // The sink answers each Cancel argument with True, which is what makes both close calls below
  // fail.
  sink.set_flags = true;
  ComRef<IDispatch> source =
      testing::GetObject(application_.get(), b::application::kEventObject.id);
  ComRef<IConnectionPointContainer> container;
  ASSERT_EQ(source->QueryInterface(IID_IConnectionPointContainer,
                                   reinterpret_cast<void**>(container.Put())),
            S_OK);
  // The first connection point is taken from the enumeration, so the test needs no interface id
  // for the events.
  ComRef<IEnumConnectionPoints> points;
  ASSERT_EQ(container->EnumConnectionPoints(points.Put()), S_OK);
  ComRef<IConnectionPoint> point;
  ULONG fetched = 0;
  ASSERT_EQ(points->Next(1, point.Put(), &fetched), S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);

  ComRef<IDispatch> document =
      testing::GetObject(application_.get(), b::application::kActiveDocument.id);
  // False means the close was called off: the sink's answer travelled back through the
  // by-reference argument to the host.
  EXPECT_FALSE(host_.CloseDocument(host_.Application()->ActiveDocument()));
  EXPECT_FALSE(host_.CloseWindow(host_.Application()->ActiveWindow()));
  EXPECT_EQ(sink.events, (std::vector<DISPID>{b::application_events::kBeforeDocumentClose.id,
                                              b::application_events::kBeforeWindowClose.id}));
  ComRef<IDispatch> window =
      testing::GetObject(application_.get(), b::application::kActiveWindow.id);
  // The sink keeps the last event's arguments only, so these are the two of the window event, the
  // window being the first.
  ASSERT_EQ(sink.arguments.size(), 2u);
  EXPECT_EQ(testing::IdentityOf(sink.arguments[0].get()->pdispVal).get(),
            testing::IdentityOf(window.get()).get());

  // Unadvised, the sink hears no more and is let go.
  ASSERT_EQ(point->Unadvise(cookie), S_OK);
  // The copied arguments hold a reference to the served window, which is let go before the
  // document closes.
  sink.arguments.clear();
  // The same close that was refused above now succeeds, because nobody is left to cancel it.
  EXPECT_TRUE(host_.CloseDocument(host_.Application()->ActiveDocument()));
  EXPECT_EQ(sink.events.size(), 2u);
  // Each AddRef made while the sink was advised has been matched by a Release. A number above zero
  // would mean a connection still points at this stack object.
  EXPECT_EQ(sink.references, 0u);
}

}  // namespace
}  // namespace windows::test_host
